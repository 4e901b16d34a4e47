#include "chapter_latin_names.h"

#include <cmath>

namespace velarin {

const std::array<QStringView, 114> chapterLatinNames{
    u"Suratul Fatiha",     // 1
    u"Suratul Baƙara",     // 2
    u"Suratu Ali-Imran",   // 3
    u"Suratun Nisa’i",     // 4
    u"Suratul Ma’ida",     // 5
    u"Suratul An’am",      // 6
    u"Suratul A’araf",     // 7
    u"Suratul Anfal",      // 8
    u"Suratut Tauba",      // 9
    u"Suratu Yunus",       // 10
    u"Suratu Hud",         // 11
    u"Suratu Yusuf",       // 12
    u"Suratur Ra’ad",      // 13
    u"Suratu Ibrahim",     // 14
    u"Suratul Hijr",       // 15
    u"Suratun Nahl",       // 16
    u"Suratul Isra’i",     // 17
    u"Suratul Kahf",       // 18
    u"Suratu Maryam",      // 19
    u"Suratu Ɗa Ha",       // 20
    u"Suratul Anbiya",     // 21
    u"Suratul Hajji",      // 22
    u"Suratul Mu’uminun",  // 23
    u"Suratun Nur",        // 24
    u"Suratul Furƙan",     // 25
    u"Suratus Shu’ara",    // 26
    u"Suratun Namli",      // 27
    u"Suratul Ƙasas",      // 28
    u"Suratul Ankabut",    // 29
    u"Suratur Rum",        // 30
    u"Suratu Luƙman",      // 31
    u"Suratus Sajda",      // 32
    u"Suratul Ahzab",      // 33
    u"Suratu Saba’i",      // 34
    u"Suratu Faɗir",       // 35
    u"Suratu Yasin",       // 36
    u"Suratus Saffat",     // 37
    u"Suratu Sad",         // 38
    u"Suratuz Zumar",      // 39
    u"Suratu Ghafir",      // 40
    u"Suratu Fussilat",    // 41
    u"Suratus Shura",      // 42
    u"Suratuz Zukhruf",    // 43
    u"Suratud Dukhan",     // 44
    u"Suratul Jasiya",     // 45
    u"Suratul Ahƙaf",      // 46
    u"Suratu Muhammad",    // 47
    u"Suratul Fat’h",      // 48
    u"Suratul Hujurat",    // 49
    u"Suratu Ƙaf",         // 50
    u"Suratuz Zariyat",    // 51
    u"Suratuɗ Ɗur",        // 52
    u"Suratun Najm",       // 53
    u"Suratul Ƙamar",      // 54
    u"Suratur Rahman",     // 55
    u"Suratul Waƙi’a",     // 56
    u"Suratul Hadid",      // 57
    u"Suratul Mujadila",   // 58
    u"Suratul Hashr",      // 59
    u"Suratul Mumtahana",  // 60
    u"Suratus Saff",       // 61
    u"Suratul Jumu’a",     // 62
    u"Suratul Munafiƙun",  // 63
    u"Suratut Taghabun",   // 64
    u"Suratuɗ Ɗalaƙ",      // 65
    u"Suratut Tahrim",     // 66
    u"Suratul Mulk",       // 67
    u"Suratul Ƙalam",      // 68
    u"Suratul Haƙƙa",      // 69
    u"Suratul Ma’arij",    // 70
    u"Suratu Nuh",         // 71
    u"Suratul Jinn",       // 72
    u"Suratul Muzzammil",  // 73
    u"Suratul Muddassir",  // 74
    u"Suratul Ƙiyama",     // 75
    u"Suratul Insan",      // 76
    u"Suratul Mursalat",   // 77
    u"Suratun Naba’i",     // 78
    u"Suratun Nazi’at",    // 79
    u"Suratu Abasa",       // 80
    u"Suratut Takwir",     // 81
    u"Suratul Infiɗar",    // 82
    u"Suratul Muɗaffifin", // 83
    u"Suratul Inshiƙaƙ",   // 84
    u"Suratul Buruj",      // 85
    u"Suratuɗ Ɗariƙ",      // 86
    u"Suratul A’ala",      // 87
    u"Suratul Ghashiya",   // 88
    u"Suratul Fajr",       // 89
    u"Suratul Balad",      // 90
    u"Suratus Shams",      // 91
    u"Suratul Lail",       // 92
    u"Suratud Dhuha",      // 93
    u"Suratus Sharh",      // 94
    u"Suratut Tin",        // 95
    u"Suratul Alaƙ",       // 96
    u"Suratul Ƙadr",       // 97
    u"Suratul Bayyina",    // 98
    u"Suratuz Zalzala",    // 99
    u"Suratul Adiyat",     // 100
    u"Suratul Ƙari’a",     // 101
    u"Suratut Takasur",    // 102
    u"Suratul Asr",        // 103
    u"Suratul Humaza",     // 104
    u"Suratul Fil",        // 105
    u"Suratu Ƙuraish",     // 106
    u"Suratul Ma’un",      // 107
    u"Suratul Kausar",     // 108
    u"Suratul Kafirun",    // 109
    u"Suratun Nasr",       // 110
    u"Suratul Masad",      // 111
    u"Suratul Ikhlas",     // 112
    u"Suratul Falaƙ",      // 113
    u"Suratun Nas",        // 114
};

QString chapterButtonText(qint64 chapterNumber) {
    QString text = QString::number(chapterNumber) + QStringLiteral("- ");
    if (chapterNumber >= 1 && chapterNumber <= qint64(chapterLatinNames.size()))
        text += chapterLatinNames[std::size_t(chapterNumber - 1)].toString().toUpper();
    return text;
}

QString ChapterLatinNames::buttonText(double chapterNumber) const {
    return chapterButtonText(std::llround(chapterNumber));
}

} // namespace velarin
