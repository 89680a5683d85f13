// ab (apache2-utils) as both server benchmarks run it: the mean time per request in ms of
// `requests` requests, `visitors` at once; any failed or non-2xx request ends the run.
import { spawnSync } from 'node:child_process';

export function abAvailable() {
    return spawnSync('ab', ['-V']).status === 0;
}

export function abRun(url, requests, visitors) {
    const result = spawnSync('ab', ['-q', '-n', String(requests), '-c', String(visitors), '-s', '120', url],
                             { encoding: 'utf8', maxBuffer: 1 << 24 });
    if (result.status !== 0) throw new Error(`ab failed on ${url}:\n${result.stderr}${result.stdout}`);
    const field = (name) => result.stdout.match(new RegExp(`^${name}:\\s+([\\d.]+)`, 'm'))?.[1];
    const failed = Number(field('Failed requests') ?? 0) + Number(field('Non-2xx responses') ?? 0);
    if (failed > 0) throw new Error(`${failed} of ${requests} requests to ${url} failed:\n${result.stdout}`);
    return Number(field('Time per request'));
}

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
