// What every browser test shares: its --name=value options, a check that
// prints each result and counts the failures, and the closing line whose
// exit code ctest reads.
export const options = Object.fromEntries(
  process.argv.slice(2).map((argument) => {
    const [name, ...value] = argument.replace(/^--/, '').split('=');
    return [name, value.join('=')];
  }),
);

let failures = 0;

export function check(ok, message) {
  console.log((ok ? 'ok      ' : 'FAILED  ') + message);
  if (!ok) failures += 1;
}

export function finish() {
  console.log(failures === 0 ? 'all checks passed' : failures + ' checks failed');
  process.exit(failures === 0 ? 0 : 1);
}
