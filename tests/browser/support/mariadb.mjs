// A private MariaDB server for tests: a fresh data folder in a temporary folder, no
// systemd, listening on a free port of 127.0.0.1, every statement in its general query log.
//
//   mariadbAvailable()     true when mariadbd, mariadb-install-db and mariadb are installed
//   startMariaDb()         resolves when the server answers; returns
//                            {port, pid, socket, sql(text), generalLog(), stop()}
//                          sql(text) runs statements as the administrator (root, or the
//                          user running the tests when that is not root) and returns the
//                          rows printed, tab-separated; it throws with the server's message.
//   withMariaDb(fn)        startMariaDb, then await fn(server), and always stop the server
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { userInfo } from 'node:os';
import { join } from 'node:path';

import { freePort, startProcess, waitFor } from './processes.mjs';
import { tempDir } from './site.mjs';

const root = process.getuid?.() === 0;
const admin = root ? 'root' : userInfo().username;

export function mariadbAvailable() {
    return ['mariadbd', 'mariadb-install-db', 'mariadb', 'mariadb-admin'].every(
        (program) => spawnSync('sh', ['-c', `command -v ${program}`]).status === 0 ||
                     spawnSync('sh', ['-c', `test -x /usr/sbin/${program}`]).status === 0);
}

function program(name) {
    return spawnSync('sh', ['-c', `command -v ${name}`]).status === 0 ? name : `/usr/sbin/${name}`;
}

function run(command, args, input) {
    const result = spawnSync(command, args, { input, encoding: 'utf8', timeout: 60_000 });
    if (result.error) throw result.error;
    return result;
}

export async function startMariaDb() {
    const dir = tempDir('dayloom-mariadb-');
    const data = join(dir, 'data');
    const socket = join(dir, 'sock');
    const userOption = root ? ['--user=root'] : [];
    // The server's temporary tables go into the test's own folder: in the shared /tmp they
    // are named by process id, and a server of another test run could remove them.
    const tmpOption = [`--tmpdir=${dir}`];
    const install = run(program('mariadb-install-db'), [
        '--no-defaults', `--datadir=${data}`, ...userOption, ...tmpOption,
        '--auth-root-authentication-method=socket',
        `--auth-root-socket-user=${admin}`,
        '--skip-test-db', '--skip-name-resolve',
    ]);
    if (install.status !== 0) throw new Error(`mariadb-install-db failed:\n${install.stdout}${install.stderr}`);

    const client = (extra) => ['--no-defaults', `--socket=${socket}`, `-u${admin}`, ...extra];
    for (let attempt = 1; ; ++attempt) {
        const port = await freePort();
        const server = startProcess(program('mariadbd'), [
            '--no-defaults', `--datadir=${data}`, ...userOption, ...tmpOption, `--socket=${socket}`,
            `--port=${port}`,
            '--bind-address=127.0.0.1', '--skip-name-resolve', `--pid-file=${join(dir, 'pid')}`,
            `--log-error=${join(dir, 'error.log')}`, '--general-log=1', `--general-log-file=${join(dir, 'general.log')}`,
            '--character-set-server=utf8mb4', '--collation-server=utf8mb4_unicode_ci',
            '--innodb-buffer-pool-size=16M', '--skip-log-bin',
        ]);
        const errorLog = () => {
            try {
                return readFileSync(join(dir, 'error.log'), 'utf8');
            } catch {
                return '';
            }
        };
        try {
            await waitFor(async () => run(program('mariadb-admin'), client(['ping'])).status === 0,
                          { what: 'mariadbd', process: server, timeout: 30_000 });
        } catch (error) {
            await server.stop();
            if (attempt < 3 && /Address already in use|Can't start server: Bind/.test(errorLog())) continue;
            throw new Error(`${error.message}\n${errorLog()}`);
        }
        return {
            port,
            pid: server.pid,
            socket,
            sql(text) {
                const result = run(program('mariadb'),
                                   client(['--batch', '--raw', '--skip-column-names', '--default-character-set=utf8mb4']),
                                   text);
                if (result.status !== 0) throw new Error(`mariadb: ${result.stderr.trim()}\nin: ${text}`);
                return result.stdout;
            },
            generalLog: () => readFileSync(join(dir, 'general.log'), 'utf8'),
            stop: server.stop,
        };
    }
}

export async function withMariaDb(fn) {
    const server = await startMariaDb();
    try {
        return await fn(server);
    } finally {
        await server.stop();
    }
}
