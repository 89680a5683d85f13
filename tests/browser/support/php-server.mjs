// PHP's built-in web server on a published site, for the events read on the server.
//
//   startPhp(root, opts)   `php -S 127.0.0.1:PORT -t root` on a free port; resolves when it
//                          accepts connections. opts.mysqlPort sets mysqli.default_port (the
//                          generated code connects with three arguments); opts.ini adds more
//                          {name: value} settings. Every notice, warning and deprecation is
//                          displayed, so generated code that is not clean shows in the page.
//                          Returns {url, port, output(), stop()}; url ends with "/".
//   withPhp(root, opts, fn)  startPhp, then await fn(server), and always stop the server
import { spawnSync } from 'node:child_process';

import { freePort, portAnswers, startProcess, waitFor } from './processes.mjs';

export function phpAvailable() {
    return spawnSync('php', ['-v']).status === 0;
}

export async function startPhp(root, { mysqlPort, ini = {} } = {}) {
    const settings = { display_errors: '1', error_reporting: '-1', ...ini };
    if (mysqlPort) settings['mysqli.default_port'] = String(mysqlPort);
    const options = Object.entries(settings).flatMap(([name, value]) => ['-d', `${name}=${value}`]);
    for (let attempt = 1; ; ++attempt) {
        const port = await freePort();
        const server = startProcess('php', [...options, '-S', `127.0.0.1:${port}`, '-t', root]);
        try {
            await waitFor(() => portAnswers(port), { what: 'php -S', process: server });
        } catch (error) {
            await server.stop();
            // Another program may have taken the port in the meantime.
            if (attempt < 3 && /Address already in use/.test(server.output())) continue;
            throw error;
        }
        return { url: `http://127.0.0.1:${port}/`, port, output: server.output, stop: server.stop };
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
