// Parses player programs with brighterscript and fails on any error it reports.
// Usage: node check-brs.mjs FILE.brs|DIR...   (a directory stands for every .brs file in it)
// Each file is checked as its own program (every generated program has its own
// Sub Main, so putting them in one scope would report duplicates).
// BS1129 (unknown component) is dropped: the tool only knows another vendor's
// component list, so every player object (roRectangle, roHtmlWidget, ...) trips it.
import fs from 'node:fs';
import path from 'node:path';

let bsc;
try {
  bsc = await import('brighterscript');
} catch (e) {
  console.error(`brighterscript is not installed (run "npm ci" in ${path.dirname(new URL(import.meta.url).pathname)}): ${e.message}`);
  process.exit(2);
}
const { ProgramBuilder, DiagnosticSeverity } = bsc;

const IGNORED_CODES = new Set([1129]);

async function checkFile(file) {
  const abs = path.resolve(file);
  const builder = new ProgramBuilder();
  builder.logger.logLevel = 'error';
  await builder.run({
    rootDir: path.dirname(abs),
    files: [{ src: abs, dest: 'source/main.brs' }],
    createPackage: false,
    copyToStaging: false,
    retainStagingDir: false,
    watch: false,
    logLevel: 'error',
    diagnosticFilters: [],
    showDiagnosticsInConsole: false,
  });
  const problems = [];
  for (const d of builder.getDiagnostics()) {
    if (d.severity !== DiagnosticSeverity.Error) continue;
    if (IGNORED_CODES.has(Number(d.code))) continue;
    const line = d.range.start.line + 1;
    const col = d.range.start.character + 1;
    problems.push(`${file}:${line}:${col}: BS${d.code}: ${d.message}`);
  }
  builder.dispose?.();
  return problems;
}

const files = [];
for (const arg of process.argv.slice(2)) {
  if (fs.statSync(arg).isDirectory()) {
    for (const name of fs.readdirSync(arg).sort()) if (name.endsWith('.brs')) files.push(path.join(arg, name));
  } else {
    files.push(arg);
  }
}
if (files.length === 0) {
  // An empty directory means the programs were never generated: that is a failure, not a pass.
  console.error('usage: node check-brs.mjs FILE.brs|DIR... (no .brs file found)');
  process.exit(2);
}
let failed = 0;
for (const f of files) {
  const problems = await checkFile(f);
  if (problems.length) {
    failed++;
    for (const p of problems) console.error(p);
  }
}
if (failed) {
  console.error(`${failed} of ${files.length} program(s) have errors`);
  process.exit(1);
}
console.log(`${files.length} program(s) parsed without errors`);
