// A small web host for a published site: Debian's nginx in front of php-fpm, with Debian's
// default pool (pm = dynamic, 5 workers at most) and the fpm php.ini (memory_limit = 128M,
// max_execution_time = 30, display_errors off), nginx's fastcgi_read_timeout of 60 s, and
// the workers running as www-data when the tests run as root. Each instance lives in a
// private folder of its own with its own socket and a free port of 127.0.0.1.
//
//   phpAvailable()         true when nginx, php-fpm and php are installed
//   startPhp(root, opts)   serves root; resolves when nginx answers. opts.mysqlPort sets
//                          mysqli.default_port (the generated code connects with three
//                          arguments); opts.ini adds more {name: value} php settings;
//                          opts.pool more {name: value} pool settings. Notices, warnings and
//                          deprecations are displayed, so code that is not clean shows in
//                          the page; opts.ini can set display_errors back to '0'.
//                          Returns {url, port, dir, tempDir, user, output(), stop()}: url
//                          ends with "/"; tempDir is PHP's sys_temp_dir, a fresh folder
//                          anyone may write to (as /tmp is; one opts.ini names is made so);
//                          user the account PHP runs as; output() what php-fpm and nginx
//                          logged, PHP's own log lines among them.
//   withPhp(root, opts, fn)  startPhp, then await fn(server), and always stop the server
//   makeServable(path)     lets the web server's account reach path (a folder made by
//                          tempDir is private to its owner)
import { spawnSync } from 'node:child_process';
import { chmodSync, existsSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';

import { freePort, portAnswers, startProcess, waitFor } from './processes.mjs';
import { tempDir } from './site.mjs';

const asRoot = process.getuid?.() === 0;
export const WEB_USER = asRoot ? 'www-data' : null;

function program(names) {
    for (const name of names) {
        for (const candidate of [name, `/usr/sbin/${name}`]) {
            if (spawnSync('sh', ['-c', `command -v ${candidate}`]).status === 0) return candidate;
        }
    }
    return null;
}

const NGINX = program(['nginx']);
const FPM = program(['php-fpm8.2', 'php-fpm']);
const FPM_INI = ['/etc/php/8.2/fpm/php.ini'].find(existsSync);

export function phpAvailable() {
    return Boolean(NGINX && FPM && FPM_INI) && spawnSync('php', ['-v']).status === 0;
}

// Adds search (and on path itself read) permission for everyone, up to the temporary folder.
export function makeServable(path) {
    const top = resolve(tmpdir());
    for (let dir = resolve(path); dir.startsWith(top + '/'); dir = dirname(dir)) {
        const mode = statSync(dir).mode & 0o7777;
        chmodSync(dir, mode | (dir === resolve(path) ? 0o755 : 0o711));
    }
}

function fpmConfig(dir, { ini, pool }) {
    const lines = [
        '[global]',
        `pid = ${dir}/fpm.pid`,
        `error_log = ${dir}/fpm.log`,
        'log_level = notice',
        '',
        '[www]',
        ...(WEB_USER ? [`user = ${WEB_USER}`, `group = ${WEB_USER}`] : []),
        `listen = ${dir}/fpm.sock`,
        'listen.mode = 0666',
        'pm = dynamic',
        'pm.max_children = 5',
        'pm.start_servers = 2',
        'pm.min_spare_servers = 1',
        'pm.max_spare_servers = 3',
        'catch_workers_output = yes',
        'decorate_workers_output = no',
        'clear_env = yes',
        ...Object.entries(pool).map(([name, value]) => `${name} = ${value}`),
        ...Object.entries(ini).map(([name, value]) => `php_admin_value[${name}] = ${value}`),
    ];
    writeFileSync(join(dir, 'fpm.conf'), lines.join('\n') + '\n');
}

function nginxConfig(dir, root, port) {
    const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
        .map((name) => `   ${name}_temp_path ${dir}/${name};`);
    writeFileSync(join(dir, 'nginx.conf'), `
${WEB_USER ? `user ${WEB_USER};` : ''}
worker_processes 1;
daemon off;
pid ${dir}/nginx.pid;
error_log ${dir}/nginx-error.log notice;
events { worker_connections 512; }
http {
   include /etc/nginx/mime.types;
   default_type application/octet-stream;
   access_log ${dir}/access.log;
${temp.join('\n')}
   server {
      listen 127.0.0.1:${port};
      root ${root};
      index index.php index.html;
      location / { try_files $uri $uri/ =404; }
      location ~ \\.php$ {
         # Debian's snippets/fastcgi-php.conf, whose relative include would look in dir
         fastcgi_split_path_info ^(.+?\\.php)(/.*)$;
         try_files $fastcgi_script_name =404;
         set $path_info $fastcgi_path_info;
         fastcgi_param PATH_INFO $path_info;
         fastcgi_index index.php;
         include /etc/nginx/fastcgi.conf;
         fastcgi_pass unix:${dir}/fpm.sock;
      }
   }
}
`);
}

export async function startPhp(root, { mysqlPort, ini = {}, pool = {} } = {}) {
    if (!phpAvailable()) throw new Error('nginx, php-fpm or php is not installed (scripts/setup.sh)');
    const dir = tempDir('dayloom-host-');
    chmodSync(dir, 0o711);  // nginx's workers reach the socket through it
    makeServable(root);
    const settings = { display_errors: '1', error_reporting: '-1', ...ini };
    settings.sys_temp_dir ??= tempDir('dayloom-php-tmp-');
    chmodSync(settings.sys_temp_dir, 0o1777);
    makeServable(dirname(settings.sys_temp_dir));
    if (mysqlPort) settings['mysqli.default_port'] = String(mysqlPort);
    fpmConfig(dir, { ini: settings, pool });
    const fpm = startProcess(FPM, ['-F', '-y', join(dir, 'fpm.conf'), '-c', FPM_INI]);
    let nginx = null;
    const stop = async () => {
        await nginx?.stop();
        await fpm.stop();
    };
    try {
        await waitFor(async () => existsSync(join(dir, 'fpm.sock')), { what: 'php-fpm', process: fpm });
        for (let attempt = 1; ; ++attempt) {
            const port = await freePort();
            nginxConfig(dir, root, port);
            nginx = startProcess(NGINX, ['-p', dir, '-e', join(dir, 'nginx-error.log'), '-c', join(dir, 'nginx.conf')]);
            try {
                await waitFor(() => portAnswers(port), { what: 'nginx', process: nginx });
            } catch (error) {
                await nginx.stop();
                nginx = null;
                // Another program may have taken the port in the meantime.
                if (attempt < 3 && /Address already in use/.test(readLog(dir, 'nginx-error.log'))) continue;
                throw new Error(`${error.message}\n${readLog(dir, 'nginx-error.log')}`);
            }
            return {
                url: `http://127.0.0.1:${port}/`, port, dir, tempDir: settings.sys_temp_dir,
                user: WEB_USER ?? process.env.USER,
                output: () => fpm.output() + readLog(dir, 'fpm.log') + readLog(dir, 'nginx-error.log'),
                stop,
            };
        }
    } catch (error) {
        await stop();
        throw error;
    }
}

function readLog(dir, name) {
    try {
        return readFileSync(join(dir, name), 'utf8');
    } catch {
        return '';
    }
}

export async function withPhp(root, options, fn) {
    const server = await startPhp(root, options);
    try {
        return await fn(server);
    } finally {
        await server.stop();
    }
}
