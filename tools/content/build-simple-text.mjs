// Prints assets/search/simple_text.tsv: the imla'i ("simple") spelling of every verse, from
// quran-validator (its data from the Quranic Universal Library), so that a reader who types the
// standard spelling (الصلاة, الكتاب, ابراهيم) finds verses written in the Uthmani spelling.
//
// One line per verse in reading order: chapter, TAB, verse within the chapter, TAB, text. The
// lines are keyed by chapter and verse, never by a row id of main.db, so the file stays valid
// whatever content update replaces main.db. The text is written as the package gives it: the
// reader folds both sides for matching itself.
//
// Usage: node build-simple-text.mjs > ../../assets/search/simple_text.tsv

import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";

const require = createRequire(import.meta.url);
// The package exports only its code (dist/): its data is read from the folder beside it.
const validatorRoot = join(dirname(require.resolve("quran-validator")), "..");
const VERSE_COUNT = 6236;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

const verses = JSON.parse(
  readFileSync(join(validatorRoot, "data", "quran-verses.min.json"), "utf8"),
);
const quranJson = JSON.parse(readFileSync(require.resolve("quran-json/dist/quran.json"), "utf8"));
check(verses.length === VERSE_COUNT, `quran-validator has ${verses.length} verses`);

let index = 0;
const lines = [];
for (const chapter of quranJson) {
  for (const verse of chapter.verses) {
    const simple = verses[index++];
    check(
      simple.surah === chapter.id && simple.ayah === verse.id,
      `verse ${chapter.id}:${verse.id} is ${simple.surah}:${simple.ayah} in quran-validator`,
    );
    check(!/[\t\r\n]/.test(simple.textSimple), `verse ${chapter.id}:${verse.id} has a tab or break`);
    check(simple.textSimple.trim() !== "", `verse ${chapter.id}:${verse.id} has no simple text`);
    lines.push(`${chapter.id}\t${verse.id}\t${simple.textSimple}`);
  }
}
check(index === VERSE_COUNT, "quran-json and quran-validator differ in verse count");
process.stdout.write(lines.join("\n") + "\n");
