// Tests that need a program (php, mariadb): under CI=true they run, and fail when it is
// missing; elsewhere they are skipped with the reason.
//
//   skipWithout(available, what)   the value for a test's `skip` option
export function skipWithout(available, what) {
    return !available && process.env.CI !== 'true' && `${what} is not installed`;
}
