// The game in the page, as the browser test plays it: it asks the page what the game shows
// (raildrive.probe, in the script runner's words) and touches the screen where a widget lies.

const pollMs = 100;

export class Game {
  constructor(page) {
    this.page = page;
  }

  // The game's answer, as text; a question it cannot answer throws with the game's reason.
  async probe(question) {
    const answer = await this.page.evaluate((q) => window.raildrive.probe(q), question);
    if (answer.startsWith('error: ')) throw new Error(`${question}: ${answer.slice(7)}`);
    return answer;
  }

  // Asks again until the answer passes `test`, for up to `seconds` of wall clock; a failing
  // question (the scene not there yet) counts as not yet.
  async until(question, test, seconds = 60) {
    const deadline = Date.now() + seconds * 1000;
    let last = '(no answer)';
    for (;;) {
      try {
        last = await this.probe(question);
        if (test(last)) return last;
      } catch (error) {
        last = error.message;
      }
      if (Date.now() > deadline) throw new Error(`waited ${seconds} s for ${question}; last answer: ${last}`);
      await new Promise((resolve) => setTimeout(resolve, pollMs));
    }
  }
  is(question, expected, seconds) {
    return this.until(question, (answer) => answer === String(expected), seconds);
  }
  async number(question) {
    return Number(await this.probe(question));
  }

  // Where a widget lies on the page, in CSS pixels (the game answers in drawing pixels).
  async placeOf(path) {
    const [x, y, width, height] = (await this.probe(`place:${path}`)).split(' ').map(Number);
    const canvas = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, scaleX: r.width / c.width, scaleY: r.height / c.height };
    });
    return {
      x: canvas.left + x * canvas.scaleX,
      y: canvas.top + y * canvas.scaleY,
      width: width * canvas.scaleX,
      height: height * canvas.scaleY,
    };
  }
  async centreOf(path) {
    const r = await this.placeOf(path);
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }

  // An advertisement over the game is closed as a player closes it, once its close button shows.
  // (Before the ad service starts there is no overlay at all.)
  async closeAd() {
    const shown = await this.probe('active:/AdOverlay/Ad').catch(() => 'false');
    if (shown !== 'true') return;
    await this.is('active:/AdOverlay/Ad/Close', true, 30);
    const { x, y } = await this.centreOf('/AdOverlay/Ad/Close');
    await this.page.touchscreen.tap(x, y);
    await this.is('active:/AdOverlay/Ad', false, 10);
  }

  // A finger's tap on a widget, once it shows (and no advertisement covers it).
  async tap(path, seconds = 30) {
    await this.is(`active:${path}`, true, seconds);
    await this.closeAd();
    const { x, y } = await this.centreOf(path);
    await this.page.touchscreen.tap(x, y);
  }

  // A finger that lands on a widget and stays there; the handle moves and lifts it.
  async touchDown(path) {
    await this.closeAd();
    const { x, y } = await this.centreOf(path);
    return this.page.touchscreen.touchStart(x, y);
  }

  // Slides a finger in small steps, one frame's worth of movement at a time, as a finger does.
  async slide(finger, from, to, steps = 12) {
    for (let i = 1; i <= steps; ++i) {
      const share = i / steps;
      await finger.move(from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share);
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
  }
}

// Whether a screenshot shows a picture rather than a blank or nearly blank screen, decoded by
// the browser itself: how much of it differs from its commonest colour, and how many colours it
// has (in steps of 16 for each channel).
export async function pictureMeasures(page, png) {
  return page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const pixels = data.length / 4;
    const commonest = Math.max(...counts.values());
    return { width: bitmap.width, height: bitmap.height, colours: counts.size, otherShare: 1 - commonest / pixels };
  }, Buffer.from(png).toString('base64'));
}
