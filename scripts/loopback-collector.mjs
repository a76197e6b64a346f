// A stand-in analytics collector on the loopback address, for monkey runs
// against a live endpoint: it answers every request 200 "ok" and counts them.
//   node scripts/loopback-collector.mjs PORT_FILE [SECONDS]
// Writes its port to PORT_FILE once listening; on SIGTERM, or after SECONDS
// (default 3600) of its own, it writes "served N collect M" to standard
// output and ends.
import {createServer} from 'node:http';
import {writeFileSync} from 'node:fs';

const [portFile, seconds = '3600'] = process.argv.slice(2);
if (!portFile) {
  console.error('usage: node scripts/loopback-collector.mjs PORT_FILE [SECONDS]');
  process.exit(2);
}
let served = 0, collect = 0;
const server = createServer((req, res) => {
  served++;
  if (new URL(req.url, 'http://localhost').pathname === '/collect') collect++;
  res.writeHead(200, {'Content-Type': 'text/plain'}).end('ok');
});
function stop() {
  console.log(`served ${served} collect ${collect}`);
  server.close();
  process.exit(0);
}
process.on('SIGTERM', stop);
setTimeout(stop, Number(seconds) * 1000).unref();
server.listen(0, '127.0.0.1', () => writeFileSync(portFile, String(server.address().port)));
