'use strict';
// The break_infinity.js side of the BigNumber benchmark: the same operations on the same
// inputs, timed in ns per operation, printed as one JSON object on stdout.

const Decimal = require('break_infinity.js');

const INPUTS = 16; // a power of two, so an index is masked rather than taken modulo
const WARMUP_ITERATIONS = 2_000_000;
const ITERATIONS = 4_000_000;
const RUNS = 5;

// Close magnitudes, as in a payout added to the gold held.
const addA = [];
const addB = [];
const factors = [];
const compareA = [];
const compareB = [];
for (let i = 0; i < INPUTS; ++i) {
    const magnitude = 2 + (i % 4);
    addA.push(Decimal.fromMantissaExponent(1.5 + i * 0.37, 3 * magnitude + (i % 3)));
    addB.push(Decimal.fromMantissaExponent(2.25 + i * 0.11, 3 * magnitude - 1 - (i % 4)));
    factors.push(1.05 + i * 0.125);
    compareA.push(Decimal.fromMantissaExponent(3.5 + i * 0.4, 3 * magnitude + (i % 2)));
    compareB.push(Decimal.fromMantissaExponent(7.25 - i * 0.3, 3 * magnitude + ((i + 1) % 2)));
}

// Texts of the shape "12.34M": a magnitude name and two truncated decimals.
const TEXTS = [
    '12.34M', '1.5K', '999.99B', '47.1T', '3.25a', '12.34M', '608.5K', '7.77z',
    '12.34M', '250.01M', '88.8B', '1.05T', '12.34M', '36.6aa', '5.5K', '12.34M',
];
const SHORT_NAMES = ['', 'K', 'M', 'B', 'T'];
const POWERS_OF_TEN = [1, 10, 100];

function magnitudeName(m) {
    if (m <= 4) {
        return SHORT_NAMES[m];
    }
    let name = '';
    for (let n = m - 4; n > 0; n = Math.floor((n - 1) / 26)) {
        name = String.fromCharCode(97 + ((n - 1) % 26)) + name;
    }
    return name;
}

// The game's text form on top of a Decimal's mantissa and exponent.
function format(d) {
    const magnitude = Math.floor(d.exponent / 3);
    const coefficient = d.mantissa * POWERS_OF_TEN[d.exponent - 3 * magnitude];
    if (magnitude === 0) {
        return coefficient.toFixed(2);
    }
    if (magnitude === 1 && coefficient < 1) {
        return (coefficient * 1000).toFixed(2);
    }
    const a = Math.abs(coefficient);
    const whole = Math.floor(a);
    const f = Math.floor((a - whole) * 100);
    let text = (coefficient < 0 ? '-' : '') + whole;
    if (f !== 0) {
        text += '.' + (f < 10 ? '0' : '') + (f % 10 === 0 ? f / 10 : f);
    }
    return text + magnitudeName(magnitude);
}

function nameToMagnitude(name) {
    if (name.length === 0) {
        return 0;
    }
    const short = SHORT_NAMES.indexOf(name);
    if (short > 0) {
        return short;
    }
    let n = 0;
    for (let i = 0; i < name.length; ++i) {
        n = n * 26 + (name.charCodeAt(i) - 96);
    }
    return n + 4;
}

function parse(text) {
    let end = 0;
    while (end < text.length && '0123456789.,-'.includes(text[end])) {
        ++end;
    }
    const number = Math.fround(parseFloat(text.slice(0, end)));
    return Decimal.fromMantissaExponent(number, 3 * nameToMagnitude(text.slice(end)));
}

const formatInputs = TEXTS.map(parse);

const OPERATIONS = {
    add: (i) => addA[i].add(addB[i]).mantissa,
    multiply: (i) => addA[i].mul(factors[i]).mantissa,
    compare: (i) => (compareA[i].lt(compareB[i]) ? 1 : 0),
    format: (i) => format(formatInputs[i]).length,
    parse: (i) => parse(TEXTS[i]).mantissa,
};

let sink = 0;

// Each operation gets a loop of its own, compiled apart, so that its call site stays
// monomorphic and V8 can inline the operation as it would in a game's own loop.
function measure(operation) {
    const loop = new Function(
        'operation',
        'iterations',
        'mask',
        'let s = 0; for (let i = 0; i < iterations; ++i) { s += operation(i & mask); } return s;',
    );
    sink += loop(operation, WARMUP_ITERATIONS, INPUTS - 1);
    let best = Infinity;
    for (let run = 0; run < RUNS; ++run) {
        const start = process.hrtime.bigint();
        sink += loop(operation, ITERATIONS, INPUTS - 1);
        best = Math.min(best, Number(process.hrtime.bigint() - start) / ITERATIONS);
    }
    return best;
}

const nsPerOp = {};
for (const [name, operation] of Object.entries(OPERATIONS)) {
    nsPerOp[name] = measure(operation);
}

if (format(formatInputs[0]) !== '12.34M') {
    process.stderr.write('format check failed: ' + format(formatInputs[0]) + '\n');
    process.exit(1);
}

process.stdout.write(
    JSON.stringify({
        library: 'break_infinity.js',
        version: require('break_infinity.js/package.json').version,
        node: process.version,
        ns_per_op: nsPerOp,
        checksum: sink,
    }) + '\n',
);
