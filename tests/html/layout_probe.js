// Run in the page that holds the report in frames of several widths: reads
// the boxes the browser laid out in each frame and writes what it finds into
// the element #result, one line each, "FAIL ..." for every fault and one
// "ok ..." per frame without a fault.
'use strict';

const readable = 10;  // CSS pixels: the smallest rendered size of a picture's text

function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

function text(box) {
  return [box.left, box.top, box.right, box.bottom].map((v) => v.toFixed(1)).join(',');
}

function check(frame) {
  const doc = frame.contentDocument;
  const width = frame.contentWindow.innerWidth;
  const narrow = width <= 660;
  const faults = [];
  const fail = (what) => faults.push(`FAIL at ${width} px: ${what}`);
  let smallest = Infinity;
  let labels = 0;

  if (doc.documentElement.scrollWidth > width) {
    fail(`the page is ${doc.documentElement.scrollWidth} px wide`);
  }
  const designs = doc.querySelectorAll('section.design-line');
  if (designs.length === 0) fail('no design on the page');
  for (const section of designs) {
    const where = section.id;
    const tables = [...section.querySelectorAll('table')].map((t) => t.getBoundingClientRect());
    const tablesBottom = Math.max(...tables.map((t) => t.bottom));
    const tablesRight = Math.max(...tables.map((t) => t.right));
    for (const picture of section.querySelectorAll('figure, svg')) {
      const box = picture.getBoundingClientRect();
      for (const table of tables) {
        if (overlap(box, table)) {
          fail(`${where}: a ${picture.tagName} (${text(box)}) lies over a table (${text(table)})`);
        }
      }
    }
    const smith = section.querySelector('figure.smith-chart').getBoundingClientRect();
    if (narrow && smith.top < tablesBottom) {
      fail(`${where}: the Smith chart starts at ${smith.top}, above the tables' end ${tablesBottom}`);
    }
    if (!narrow && (smith.left < tablesRight || smith.top >= tables[0].bottom)) {
      fail(`${where}: the Smith chart (${text(smith)}) is not beside the tables`);
    }

    for (const svg of section.querySelectorAll('svg')) {
      for (const t of svg.querySelectorAll('text')) {
        const ctm = t.getScreenCTM();  // a turned text (the plot's title) too
        const rendered = parseFloat(getComputedStyle(t).fontSize) * Math.hypot(ctm.a, ctm.b);
        smallest = Math.min(smallest, rendered);
        if (rendered < readable) {
          fail(`${where}: "${t.textContent}" is rendered at ${rendered.toFixed(2)} px`);
        }
        const box = t.getBoundingClientRect();
        if (box.left < 0 || box.right > width) {
          fail(`${where}: "${t.textContent}" (${text(box)}) is cut off by the page's edge`);
        }
      }
    }

    // The Smith chart's labels: clear of each other and of every other text.
    const chart = section.querySelector('svg.smith');
    const texts = [...chart.querySelectorAll('text')].map((t) => ({
      word: t.textContent,
      label: t.classList.contains('label'),
      box: t.getBoundingClientRect(),
    }));
    for (let i = 0; i < texts.length; ++i) {
      if (!texts[i].label) continue;
      ++labels;
      for (let j = 0; j < texts.length; ++j) {
        if (j === i || (texts[j].label && j < i)) continue;
        if (overlap(texts[i].box, texts[j].box)) {
          fail(`${where}: the label "${texts[i].word}" (${text(texts[i].box)}) overlaps ` +
               `"${texts[j].word}" (${text(texts[j].box)})`);
        }
      }
    }
  }
  // The stage's plots of its whole amplifier: two, each with the files'
  // points marked and its band shaded, every text readable and inside the
  // page.
  let responses = 0;
  if (frame.getAttribute('src').startsWith('stage')) {
    const plots = doc.querySelectorAll('section.stage svg.response');
    if (plots.length !== 2) fail(`the stage has ${plots.length} plots of its amplifier, not 2`);
    for (const svg of plots) {
      ++responses;
      const title = svg.querySelector('title').textContent;
      if (svg.querySelectorAll('circle').length === 0) fail(`${title}: no point of the files marked`);
      if (svg.querySelectorAll('rect.band').length === 0) fail(`${title}: no band shaded`);
      const box = svg.getBoundingClientRect();
      if (box.right > width) fail(`${title} (${text(box)}) runs past the page`);
      for (const t of svg.querySelectorAll('text')) {
        const ctm = t.getScreenCTM();
        const rendered = parseFloat(getComputedStyle(t).fontSize) * Math.hypot(ctm.a, ctm.b);
        smallest = Math.min(smallest, rendered);
        if (rendered < readable) {
          fail(`${title}: "${t.textContent}" is rendered at ${rendered.toFixed(2)} px`);
        }
        const where = t.getBoundingClientRect();
        if (where.left < 0 || where.right > width) {
          fail(`${title}: "${t.textContent}" (${text(where)}) is cut off by the page's edge`);
        }
      }
    }
  }
  if (faults.length === 0) {
    faults.push(`ok at ${width} px (${frame.getAttribute("src")}): ${designs.length} designs, no picture over a table, ` +
                `${labels} chart labels clear, ${responses} amplifier plots, the smallest text of a picture ` +
                `${smallest.toFixed(2)} px`);
  }
  return faults;
}

window.addEventListener('load', () => {
  const lines = [];
  for (const frame of document.querySelectorAll('iframe')) {
    try {
      lines.push(...check(frame));
    } catch (error) {
      lines.push(`FAIL: ${error}`);
    }
  }
  document.getElementById('result').textContent = lines.join('\n');
});
