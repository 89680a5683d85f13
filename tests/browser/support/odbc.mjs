// The Access driver for tests that publish an Access table: a private odbcinst.ini made by the
// project's own set-up step.
//
//   privateOdbc()   {ODBCSYSINI: folder}, the environment for swhost to find the driver in
import { spawnSync } from 'node:child_process';

import { tempDir } from './site.mjs';

export function privateOdbc() {
    const dir = tempDir('dayloom-odbc-');
    const result = spawnSync('sh', ['scripts/setup.d/odbc-driver.sh'],
                             { env: { ...process.env, ODBCSYSINI: dir }, encoding: 'utf8' });
    if (result.status !== 0) throw new Error(`odbc-driver.sh failed: ${result.stderr}`);
    return { ODBCSYSINI: dir };
}
