// Runs the browser test files under node's test runner, or reports the test
// as skipped (exit 77) when there is no browser build to test.
import {spawnSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {join} from 'node:path';

import {WEB_DIR} from './harness.mjs';

if (!existsSync(join(WEB_DIR, 'index.html'))) {
  console.log(`no browser build in ${WEB_DIR}; ./test.sh (or ./play.sh web) makes it`);
  process.exit(77);
}
const run = spawnSync(process.execPath, ['--test', ...process.argv.slice(2)], {stdio: 'inherit'});
process.exit(run.status === null ? 1 : run.status);
