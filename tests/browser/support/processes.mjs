// Server processes that tests start: free ports on 127.0.0.1, waiting until a server is
// ready, and stopping every one of them, also when a test fails or the process ends early.
//
//   freePort()                     a port of 127.0.0.1 that nothing listens on right now
//   startProcess(cmd, args, opts)  spawns a server process that is killed when this process
//                                  exits (also on SIGINT and SIGTERM); returns a handle:
//                                    pid, output() (its stdout and stderr so far),
//                                    exited (a promise of {code, signal}),
//                                    stop() sends TERM and waits for the exit (KILL after
//                                    opts.stopTimeout ms, default 20000)
//   waitFor(check, {timeout, what, process})
//                                  polls the async check until it returns true; fails when
//                                  the timeout passes or the process ends first
import { spawn } from 'node:child_process';
import { createConnection, createServer } from 'node:net';

const running = new Set();

function killAll() {
    for (const child of running) {
        try {
            process.kill(child.pid, 'SIGKILL');
        } catch {}
    }
    running.clear();
}

process.on('exit', killAll);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
    process.on(signal, () => {
        killAll();
        process.exit(128 + (signal === 'SIGINT' ? 2 : signal === 'SIGTERM' ? 15 : 1));
    });
}

export function freePort() {
    return new Promise((done, fail) => {
        const server = createServer();
        server.once('error', fail);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => done(port));
        });
    });
}

export function portAnswers(port) {
    return new Promise((done) => {
        const socket = createConnection({ host: '127.0.0.1', port });
        socket.once('connect', () => {
            socket.destroy();
            done(true);
        });
        socket.once('error', () => done(false));
    });
}

export function startProcess(command, args, { env, cwd, stopTimeout = 20_000 } = {}) {
    const child = spawn(command, args, { env: { ...process.env, ...env }, cwd, stdio: ['ignore', 'pipe', 'pipe'] });
    running.add(child);
    let output = '';
    child.stdout.on('data', (chunk) => (output += chunk));
    child.stderr.on('data', (chunk) => (output += chunk));
    let exitedWith = null;
    const exited = new Promise((done) => {
        const finish = (code, signal) => {
            running.delete(child);
            exitedWith = { code, signal };
            done(exitedWith);
        };
        child.once('exit', finish);
        child.once('error', (error) => {
            output += `${command}: ${error.message}\n`;
            finish(null, null);
        });
    });
    return {
        pid: child.pid,
        output: () => output,
        exited,
        hasExited: () => exitedWith !== null,
        async stop() {
            if (exitedWith) return exitedWith;
            child.kill('SIGTERM');
            const timer = setTimeout(() => child.kill('SIGKILL'), stopTimeout);
            try {
                return await exited;
            } finally {
                clearTimeout(timer);
            }
        },
    };
}

export async function waitFor(check, { timeout = 15_000, what = 'the server', process: child } = {}) {
    const deadline = Date.now() + timeout;
    for (;;) {
        if (child?.hasExited()) throw new Error(`${what} ended before it was ready:\n${child.output()}`);
        if (await check()) return;
        if (Date.now() > deadline) {
            throw new Error(`${what} was not ready after ${timeout} ms${child ? `:\n${child.output()}` : ''}`);
        }
        await new Promise((done) => setTimeout(done, 50));
    }
}
