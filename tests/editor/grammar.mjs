// Tokenises a book source with the book format's TextMate grammar, through
// the tokenizer VS Code uses, and checks the scope of each construct.
//   node grammar.mjs --grammar FILE --sample FILE --modules DIR
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const require = createRequire(path.join(args.modules, 'node_modules', 'x.js'));
const oniguruma = require('vscode-oniguruma');
const textmate = require('vscode-textmate');

const wasm = readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
const registry = new textmate.Registry({
  onigLib: Promise.resolve({
    createOnigScanner: (sources) => new oniguruma.OnigScanner(sources),
    createOnigString: (s) => new oniguruma.OnigString(s),
  }),
  loadGrammar: async () => textmate.parseRawGrammar(readFileSync(args.grammar, 'utf8'), args.grammar),
});
const grammar = await registry.loadGrammar('source.gamebook');
if (!grammar) throw new Error('the grammar did not load');

// Each line's tokens: [start, end, scopes].
const lines = readFileSync(args.sample, 'utf8').split('\n');
let stack = textmate.INITIAL;
const tokens = lines.map((line) => {
  const r = grammar.tokenizeLine(line, stack);
  stack = r.ruleStack;
  return r.tokens.map((t) => [t.startIndex, t.endIndex, t.scopes]);
});

// [line (1-based), text on it (the first one from `from`), a scope every
// character of it has, or null for one it must not have].
const expected = [
  [1, '# A sample', 'comment.line.number-sign.gamebook'],
  [2, '@title', 'keyword.control.directive.gamebook'],
  [2, 'Cellar', null, 'constant.numeric.gamebook'],
  [3, '0', 'constant.numeric.gamebook'],
  [4, '"A plain beige panel"', 'string.quoted.double.gamebook'],
  [4, '1100', 'constant.numeric.gamebook'],
  [5, 'text', 'keyword.other.field.gamebook'],
  [5, 'P11', 'constant.other.paragraph.gamebook'],
  [5, 'Lamp', null, 'keyword.other.field.gamebook'],
  [7, 'P13', 'constant.other.paragraph.gamebook'],
  [9, '@paragraph', 'keyword.control.directive.gamebook'],
  [9, '2', 'entity.name.section.paragraph.gamebook'],
  [10, 'R', 'keyword.other.command.gamebook'],
  [10, '<', 'punctuation.definition.command.begin.gamebook'],
  [10, '%0', 'variable.other.gamebook'],
  [10, 'You stand', null, 'meta.command.gamebook'],
  [10, '"Go down"', 'string.quoted.double.label.gamebook'],
  [10, '12', 'constant.numeric.gamebook'],
  [11, '=', 'keyword.operator.gamebook'],
  [11, '&', 'keyword.operator.gamebook'],
  [11, 'X', 'keyword.operator.gamebook'],
  [11, '{', 'punctuation.section.block.begin.gamebook'],
  [11, '}', 'punctuation.section.block.end.gamebook'],
  [11, 'E', 'keyword.other.command.gamebook'],
  [11, '(50)', 'meta.command.gamebook'],
  [12, 'S', 'keyword.other.command.gamebook'],
  [12, 'bottle', 'string.unquoted.answer.gamebook'],
  [12, 'a bottle', 'string.unquoted.answer.gamebook'],
  [12, '20', 'constant.numeric.gamebook'],
  [13, '21', 'meta.command.answers.gamebook'],  // the command goes on across the line end
  [13, '*0', 'variable.other.restart-point.gamebook'],
  [13, 'k', 'invalid.illegal.command.gamebook'],
  [13, ' <G>', null, 'meta.command.unknown.gamebook'],
  [14, 'ending', 'storage.modifier.ending.gamebook'],
  [14, 'cellar', 'entity.name.label.paragraph.gamebook'],
  [14, '13', 'entity.name.section.paragraph.gamebook'],
  [15, '@ an', null, 'keyword.control.directive.gamebook'],
  [15, 'G', 'keyword.other.command.gamebook'],
];

let failures = 0;
for (const [lineNumber, text, scope, absent] of expected) {
  const line = lines[lineNumber - 1];
  const start = line.indexOf(text);
  if (start < 0) {
    console.log(`line ${lineNumber}: '${text}' is not on it`);
    ++failures;
    continue;
  }
  const end = start + text.length;
  for (const [from, to, scopes] of tokens[lineNumber - 1]) {
    if (to <= start || from >= end) continue;
    const wrong = scope ? !scopes.includes(scope) : scopes.includes(absent);
    if (wrong) {
      console.log(`line ${lineNumber}: '${line.slice(from, to)}' of '${text}' has ${scopes.join(' ')}; ` +
                  (scope ? `expected ${scope}` : `not expected ${absent}`));
      ++failures;
      break;
    }
  }
}
console.log(`${expected.length - failures} of ${expected.length} constructs scoped as expected`);
process.exit(failures === 0 ? 0 : 1);
