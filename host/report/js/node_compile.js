// Run by node with a file's path: compiles the script in it without running it and prints
// "ok", or the error's line and words ("3 SyntaxError: Unexpected token ')'").
const fs = require('fs'), vm = require('vm');
try {
  new vm.Script(fs.readFileSync(process.argv[1], 'utf8'), { filename: 'script' });
  console.log('ok');
} catch (e) {
  const m = /^script:(\d+)/.exec(String(e.stack));
  console.log((m ? m[1] : '0') + ' ' + e.name + ': ' + e.message);
}
