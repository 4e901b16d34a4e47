// Prints the SQL that fills assets/databases/main.db.
//
// Sources (both npm packages, pinned in package-lock.json):
//   quran-json  - Uthmani Arabic text, Chinese translation (Muhammad Makin),
//                 Arabic and Chinese chapter names, meccan/medinan type.
//   quran-meta  - Hafs metadata: first global verse of each chapter, ruku
//                 boundaries, ruku count and order of revelation, vocalised
//                 chapter names.
//
// The output is fully determined by the two packages: no clock, no
// randomness, no dependence on the order of object keys.
//
// Usage: node build-sql.mjs > main.sql

import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import * as hafs from "quran-meta/hafs";

const require = createRequire(import.meta.url);

const STAMP = "2024-01-01 00:00:00";
const LANGUAGE_ID = 1;
const USER_VERSION = 1;
// The four characters backslash, r, backslash, n: the line separator stored
// inside ayas_translation.
const LINE_SEPARATOR = "\\r\\n";

const SCHEMA = [
  `CREATE TABLE IF NOT EXISTS "languages" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "iso_code" TEXT NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);`,
  `CREATE TABLE IF NOT EXISTS "ayas" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "index" INTEGER NOT NULL, "text" TEXT NOT NULL, "clean_text" TEXT NOT NULL, "sura_id" INTEGER NOT NULL, "range_id" INTEGER NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);`,
  `CREATE TABLE IF NOT EXISTS "suras" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "decorated_name" TEXT NOT NULL, "ayas" INTEGER NOT NULL, "type" TEXT NOT NULL, "start" INTEGER NOT NULL, "rukus" INTEGER NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);`,
  `CREATE TABLE IF NOT EXISTS "introductions" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "language_id" INTEGER NOT NULL, "sura_id" INTEGER NOT NULL, "title" TEXT NOT NULL, "intro" TEXT NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);`,
  `CREATE TABLE IF NOT EXISTS "ranges" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "sura_id" INTEGER NOT NULL, "index_from" INTEGER NOT NULL, "index_to" INTEGER NOT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);`,
  `CREATE TABLE IF NOT EXISTS "language_range" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "language_id" INTEGER NOT NULL, "range_id" INTEGER NOT NULL, "ayas_subject" TEXT NULL, "ayas_translation" TEXT NULL, "total_ayas_meaning" TEXT NULL, "ayas_explaination" TEXT NULL, "created_at" TEXT NOT NULL, "updated_at" TEXT NOT NULL);`,
];

const INDEXES = [
  `CREATE INDEX IF NOT EXISTS "idx_ayas_range_id" ON "ayas" ("range_id");`,
  `CREATE INDEX IF NOT EXISTS "idx_ayas_sura_id_index" ON "ayas" ("sura_id", "index");`,
  `CREATE INDEX IF NOT EXISTS "idx_ranges_sura_id" ON "ranges" ("sura_id");`,
  `CREATE INDEX IF NOT EXISTS "idx_language_range_range_id" ON "language_range" ("range_id", "language_id");`,
  `CREATE INDEX IF NOT EXISTS "idx_introductions_sura_id" ON "introductions" ("sura_id", "language_id");`,
];

const SURA_COUNT = 114;
const AYA_COUNT = 6236;
const RUKU_COUNT = 556;

function fail(message) {
  throw new Error(message);
}

function check(condition, message) {
  if (!condition) fail(message);
}

// Harakat, Quranic annotation marks, superscript alef and tatweel are
// dropped; alef wasla becomes a plain alef. The reader folds a search query
// by the same rule (Helpers::foldForSearch); tst_shipped_content checks that
// both agree on every verse.
const DIACRITICS = /[\u0610-\u061A\u064B-\u065F\u0670\u06D6-\u06ED\u0640]/gu;
function cleanArabic(text) {
  return text.replace(DIACRITICS, "").replace(/\u0671/gu, "\u0627");
}

function sqlValue(value) {
  if (value === null) return "NULL";
  if (typeof value === "number") {
    check(Number.isSafeInteger(value), `not an integer: ${value}`);
    return String(value);
  }
  check(typeof value === "string", `unexpected value ${value}`);
  check(!value.includes("\u0000"), "NUL in text");
  return `'${value.replaceAll("'", "''")}'`;
}

function insert(table, columns, values) {
  check(columns.length === values.length, `column count for ${table}`);
  const cols = columns.map((c) => `"${c}"`).join(", ");
  return `INSERT INTO "${table}" (${cols}) VALUES (${values.map(sqlValue).join(", ")});`;
}

function readJson(request) {
  return JSON.parse(readFileSync(require.resolve(request), "utf8"));
}

// Chinese chapter name: quran-json gives "黄牛", "开端章", ...; the house
// style is always "...章".
function chineseChapterName(chapter) {
  const base = (chapter.translation || chapter.transliteration).trim();
  check(base.length > 0, `no name for chapter ${chapter.id}`);
  return base.endsWith("章") ? base : `${base}章`;
}

function verseSpan(from, to) {
  return from === to ? `第${from}节` : `第${from}至${to}节`;
}

function placeName(type) {
  if (type === "meccan") return "麦加";
  if (type === "medinan") return "麦地那";
  return fail(`unknown chapter type ${type}`);
}

function introduction(sura, meta, zhName) {
  const title = `第${sura.id}章 ${zhName} 简介`;
  const sentences = [
    `${zhName}（${sura.name}，${sura.transliteration}）是《古兰经》第${sura.id}章，降示于${placeName(sura.type)}。`,
    `按降示顺序，本章为第${meta.surahOrder}章。`,
    `本章共${meta.ayahCount}节，分为${meta.rukuCount}个段落（鲁库）。`,
    `本章始于全经第${meta.firstAyahId}节，止于全经第${meta.lastAyahId}节。`,
  ];
  return { title, intro: sentences.join("") };
}

function build() {
  const zh = readJson("quran-json/dist/quran_zh.json");
  const arabic = readJson("quran-json/dist/quran.json");
  check(hafs.meta.numSurahs === SURA_COUNT, "quran-meta chapter count");
  check(hafs.meta.numAyahs === AYA_COUNT, "quran-meta verse count");
  check(hafs.meta.numRukus === RUKU_COUNT, "quran-meta ruku count");
  check(Array.isArray(zh) && zh.length === SURA_COUNT, "quran-json chapter count");
  check(Array.isArray(arabic) && arabic.length === SURA_COUNT, "quran-json Arabic chapter count");

  // Ranges: one per ruku, in Quran order.
  const ranges = [];
  for (let r = 1; r <= RUKU_COUNT; r++) {
    const m = hafs.getRukuMeta(r);
    check(m.first[0] === m.last[0], `ruku ${r} spans two chapters`);
    check(m.first[1] <= m.last[1], `ruku ${r} is empty`);
    ranges.push({ id: r, sura: m.first[0], from: m.first[1], to: m.last[1] });
  }

  const out = [];
  out.push("PRAGMA foreign_keys = OFF;");
  out.push("BEGIN TRANSACTION;");
  out.push(...SCHEMA);

  out.push(
    insert("languages", ["id", "name", "iso_code", "created_at", "updated_at"], [
      LANGUAGE_ID,
      "中文",
      "zh",
      STAMP,
      STAMP,
    ]),
  );

  const rangeOfVerse = new Map(); // "sura:verse" -> range id
  for (const range of ranges) {
    for (let v = range.from; v <= range.to; v++) {
      const key = `${range.sura}:${v}`;
      check(!rangeOfVerse.has(key), `verse ${key} lies in two ranges`);
      rangeOfVerse.set(key, range.id);
    }
  }

  const zhNames = new Map();
  let globalId = 0;
  let rukuTotal = 0;
  for (let s = 1; s <= SURA_COUNT; s++) {
    const sura = zh[s - 1];
    const ar = arabic[s - 1];
    const meta = hafs.getSurahMeta(s);
    check(sura.id === s && ar.id === s, `chapter ${s} out of order`);
    check(sura.total_verses === meta.ayahCount, `chapter ${s} verse count differs between packages`);
    check(sura.verses.length === meta.ayahCount, `chapter ${s} verse list length`);
    check(meta.firstAyahId === globalId + 1, `chapter ${s} start`);
    check((meta.isMeccan ? "meccan" : "medinan") === sura.type, `chapter ${s} type differs between packages`);
    check(sura.name.trim() === sura.name && sura.name.length > 0, `chapter ${s} Arabic name`);

    const zhName = chineseChapterName(sura);
    zhNames.set(s, zhName);
    rukuTotal += meta.rukuCount;
    check(ranges.filter((r) => r.sura === s).length === meta.rukuCount, `chapter ${s} ruku count`);

    out.push(
      insert(
        "suras",
        ["id", "name", "decorated_name", "ayas", "type", "start", "rukus", "created_at", "updated_at"],
        [s, sura.name, `سُورَةُ ${meta.name}`, meta.ayahCount, sura.type, meta.firstAyahId, meta.rukuCount, STAMP, STAMP],
      ),
    );

    const { title, intro } = introduction(sura, meta, zhName);
    out.push(
      insert(
        "introductions",
        ["id", "language_id", "sura_id", "title", "intro", "created_at", "updated_at"],
        [s, LANGUAGE_ID, s, title, intro, STAMP, STAMP],
      ),
    );

    for (let i = 0; i < sura.verses.length; i++) {
      const verse = sura.verses[i];
      globalId++;
      check(verse.id === i + 1, `verse ${s}:${i + 1} out of order`);
      check(ar.verses[i].text === verse.text, `verse ${s}:${verse.id} Arabic text differs between files`);
      check(verse.text.trim().length > 0, `verse ${s}:${verse.id} has no text`);
      check(verse.translation.trim().length > 0, `verse ${s}:${verse.id} has no translation`);
      const rangeId = rangeOfVerse.get(`${s}:${verse.id}`);
      check(rangeId !== undefined, `verse ${s}:${verse.id} lies in no range`);
      const clean = cleanArabic(verse.text);
      check(clean.length > 0 && !/ {2}/.test(clean) && clean.trim() === clean, `verse ${s}:${verse.id} clean text`);
      out.push(
        insert(
          "ayas",
          ["id", "index", "text", "clean_text", "sura_id", "range_id", "created_at", "updated_at"],
          [globalId, verse.id, verse.text, clean, s, rangeId, STAMP, STAMP],
        ),
      );
    }
    check(meta.lastAyahId === globalId, `chapter ${s} end`);
  }
  check(globalId === AYA_COUNT, "verse total");
  check(rukuTotal === RUKU_COUNT, "ruku total over chapters");
  check(rangeOfVerse.size === AYA_COUNT, "ranges do not cover every verse exactly once");

  for (const range of ranges) {
    out.push(
      insert(
        "ranges",
        ["id", "sura_id", "index_from", "index_to", "created_at", "updated_at"],
        [range.id, range.sura, range.from, range.to, STAMP, STAMP],
      ),
    );
    const verses = zh[range.sura - 1].verses.slice(range.from - 1, range.to);
    check(verses.length === range.to - range.from + 1, `range ${range.id} verses`);
    const translation = verses
      .map((v) => `(${v.id}) ${v.translation.trim()}`)
      .join(LINE_SEPARATOR);
    const subject = `第${range.sura}章 ${zhNames.get(range.sura)} ${verseSpan(range.from, range.to)}`;
    out.push(
      insert(
        "language_range",
        [
          "id",
          "language_id",
          "range_id",
          "ayas_subject",
          "ayas_translation",
          "total_ayas_meaning",
          "ayas_explaination",
          "created_at",
          "updated_at",
        ],
        [range.id, LANGUAGE_ID, range.id, subject, translation, null, null, STAMP, STAMP],
      ),
    );
  }

  out.push(...INDEXES);
  out.push("COMMIT;");
  out.push(`PRAGMA user_version = ${USER_VERSION};`);
  return out.join("\n") + "\n";
}

process.stdout.write(build());
