// Measures a search over the reader's notes as the notes page runs it: 5,000 notes of 200
// characters each (Chinese with some Arabic), folded once, then searched for words that many,
// few and none of them hold, in simplified and traditional characters.
//
//   ./build-release/bench/notes_search_benchmark
//
// Lines (medians of 50 runs):
// - `notes_search_ms`: one search, from the text typed to the positions of the notes found;
// - `notes_fold_ms`: folding the 5,000 texts once (done off the UI thread when the notes change);
// - `notes_refold_ms`: folding them again after one note changed, the others taken as folded.

#include "features/enterpretations/data/notes/notes_search.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace velarin;

namespace {

constexpr int noteCount = 5000;
constexpr int noteLength = 200;
constexpr int runs = 50;

QList<Note> makeNotes() {
    const QString words[] = {
        QStringLiteral("真主"),   QStringLiteral("耐心"), QStringLiteral("祈祷"),
        QStringLiteral("宝座"),   QStringLiteral("崇拜"), QStringLiteral("经文"),
        QStringLiteral("الصلاة"), QStringLiteral("仁慈"), QStringLiteral("正道")};
    const QDateTime day(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC);
    QList<Note> notes;
    for (int index = 0; index < noteCount; ++index) {
        QString text;
        for (int word = index; text.size() < noteLength; word += 7)
            text += words[word % std::size(words)] + QStringLiteral("，");
        if (index % 500 == 0)
            text.replace(0, 2, QStringLiteral("乐园"));
        notes.append(Note{NotePlace{2, 1 + index % 286, 1 + index % 286, false},
                          text.left(noteLength),
                          {},
                          day,
                          day});
    }
    return notes;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QList<Note> notes = makeNotes();
    NotesSearch search;
    QList<double> folds;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        search.setNotes(notes);
        folds.append(timer.nsecsElapsed() / 1e6);
    }
    QList<Note> changed = notes;
    changed[17].text = QStringLiteral("改过的笔记：耐心");
    QList<double> refolds;
    for (int run = 0; run < 5; ++run) {
        NotesSearch again;
        QElapsedTimer timer;
        timer.start();
        again.setNotes(changed, &search);
        refolds.append(timer.nsecsElapsed() / 1e6);
    }
    const QStringList queries{QStringLiteral("耐心"), QStringLiteral("樂園"),
                              QStringLiteral("宝座经文"), QStringLiteral("天堂"),
                              QStringLiteral("الصلاه")};
    QList<double> searches;
    qsizetype found = 0;
    for (int run = 0; run < runs; ++run) {
        for (const QString &query : queries) {
            QElapsedTimer timer;
            timer.start();
            found += search.find(query).size();
            searches.append(timer.nsecsElapsed() / 1e6);
        }
    }
    std::printf("notes_search_ms: %.3f ms\n", median(searches));
    std::printf("notes_fold_ms: %.1f ms\n", median(folds));
    std::printf("notes_refold_ms: %.1f ms\n", median(refolds));
    // What was found, so that no search is optimised away.
    return found > 0 ? 0 : 1;
}
