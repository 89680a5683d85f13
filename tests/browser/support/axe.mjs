// axe-core (pinned by package.json, installed beside playwright-core) in a page.
//
//   runAxe(page, {rules})      axe.run over the whole page with the WCAG 2.1 A and AA rules
//                              (or only the rule ids given); returns axe's results
//   violationKeys(results)     one "rule: target" text per element that breaks a rule
//   contrastReadings(results)  every element the color-contrast rule measured:
//                              [{fg, bg, ratio, violation}] with colours as "#rrggbb"
//   plainCopy(site)            the published page beside itself as plain.html without its
//                              <style> blocks: FullCalendar's own page with the same events;
//                              returns its file:// URL
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { nodeModules } from './browser.mjs';

let source;
function axeSource() {
    source ??= readFileSync(join(nodeModules, 'axe-core', 'axe.min.js'), 'utf8');
    return source;
}

export async function runAxe(page, { rules } = {}) {
    if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ content: axeSource() });
    const runOnly = rules ? { type: 'rule', values: rules }
                          : { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] };
    return page.evaluate((options) => window.axe.run(document, options), { runOnly });
}

export function violationKeys(results) {
    return results.violations.flatMap((rule) => rule.nodes.map((node) => `${rule.id}: ${node.target.join(' ')}`));
}

export function contrastReadings(results) {
    const readings = [];
    for (const [kind, rules] of [['violation', results.violations], ['pass', results.passes]]) {
        for (const rule of rules.filter((r) => r.id === 'color-contrast')) {
            for (const node of rule.nodes) {
                const data = [...node.any, ...node.all, ...node.none].find((check) => check.data?.fgColor)?.data;
                if (data?.bgColor && typeof data.contrastRatio === 'number')
                    readings.push({ fg: data.fgColor, bg: data.bgColor, ratio: data.contrastRatio,
                                    violation: kind === 'violation', target: node.target.join(' ') });
            }
        }
    }
    return readings;
}

export function plainCopy(site) {
    const page = readFileSync(site.page, 'utf8');
    const plain = page.replace(/<style>[\s\S]*?<\/style>\r?\n?/g, '');
    if (plain === page) throw new Error(`no <style> block in ${site.page}`);
    const file = join(dirname(site.page), 'plain.html');
    writeFileSync(file, plain);
    return pathToFileURL(file).href;
}
