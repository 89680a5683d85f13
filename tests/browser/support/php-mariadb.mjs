// PHP's built-in web server on a fresh root with a private MariaDB server behind it, for the
// pages whose PHP reads a MySQL table.
//
//   startPhpWithMariaDb(sql)  starts MariaDB, runs sql on it as the administrator, then PHP on
//                             a new temporary root with mysqli.default_port set to the
//                             database's port. Returns {db, php, root, stop()}; stop() ends
//                             PHP, then MariaDB.
import { startMariaDb } from './mariadb.mjs';
import { startPhp } from './php-server.mjs';
import { tempDir } from './site.mjs';

export async function startPhpWithMariaDb(sql) {
    const db = await startMariaDb();
    try {
        db.sql(sql);
        const root = tempDir('dayloom-php-root-');
        const php = await startPhp(root, { mysqlPort: db.port });
        return {
            db, php, root,
            async stop() {
                await php.stop();
                await db.stop();
            },
        };
    } catch (error) {
        await db.stop();
        throw error;
    }
}
