// The colour reader's table (tests/fixtures/css-colors.txt) held against Chromium: whether it
// takes each text as a colour (CSS.supports('color', text)) and, where the table gives an RGB
// value, that the colour Chromium computes for it is that one. The C++ table test holds the
// reader against the same lines, so the two cannot drift apart.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { withBrowser } from './support/browser.mjs';

const FIXTURES = process.env.DAYLOOM_FIXTURES_DIR || join(import.meta.dirname, '..', 'fixtures');
const ESCAPES = { t: '\t', n: '\n', f: '\f' };

function tableCases() {
    const lines = readFileSync(join(FIXTURES, 'css-colors.txt'), 'utf8').split('\n');
    return lines.flatMap((line, index) => {
        if (!line || line.startsWith('#')) return [];
        const [taken, rgb] = line.split(/\s+/);
        const text = line.slice(line.indexOf('[') + 1, line.lastIndexOf(']'))
            .replace(/\\([tnf])/g, (_, c) => ESCAPES[c]);
        return [{ line: index + 1, taken: taken === 'yes', rgb, text }];
    });
}

function cssRgb(hex) {
    const [r, g, b] = [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
    return `rgb(${r}, ${g}, ${b})`;
}

test("each colour of the table is taken by Chromium as the table says, with its RGB value", async () => {
    const cases = tableCases();
    assert.ok(cases.length > 50, `${cases.length} cases read`);
    await withBrowser(async (browser) => {
        const page = await browser.newPage();
        const seen = await page.evaluate((texts) => texts.map((text) => {
            const element = document.createElement('div');
            document.body.append(element);
            element.style.color = text;
            return { supported: CSS.supports('color', text), computed: getComputedStyle(element).color };
        }), cases.map((c) => c.text));
        for (const [i, c] of cases.entries()) {
            const where = `css-colors.txt line ${c.line}: [${c.text}]`;
            assert.equal(seen[i].supported, c.taken, where);
            if (c.rgb.startsWith('#')) assert.equal(seen[i].computed, cssRgb(c.rgb), where);
        }
    });
});
