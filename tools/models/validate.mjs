// Runs the glTF validator library over the .glb files given on the command line.
// Prints one line per file and every error; exits 1 when any file has an error.
import { createRequire } from "module";
import fs from "fs";
import path from "path";

const require = createRequire(import.meta.url);
const validator = require(process.env.GLTF_VALIDATOR);
let failed = 0;
for (const file of process.argv.slice(2)) {
  const data = new Uint8Array(fs.readFileSync(file));
  const report = await validator.validateBytes(data, {
    uri: path.basename(file),
    maxIssues: 200,
    externalResourceFunction: (uri) =>
      new Promise((resolve, reject) => {
        try { resolve(new Uint8Array(fs.readFileSync(path.join(path.dirname(file), decodeURIComponent(uri))))); }
        catch (e) { reject(e.toString()); }
      }),
  });
  const i = report.issues;
  console.log(`${file}: ${i.numErrors} errors, ${i.numWarnings} warnings, ${i.numInfos} infos, ${i.numHints} hints`);
  for (const m of i.messages) {
    if (m.severity <= (process.env.VERBOSE ? 3 : 1)) {
      console.log(`  [${["error", "warning", "info", "hint"][m.severity]}] ${m.code} ${m.pointer || ""}: ${m.message}`);
    }
  }
  if (i.numErrors > 0) failed++;
}
console.log(`validator: ${process.argv.length - 2} files, ${failed} with errors`);
process.exit(failed ? 1 : 0);
