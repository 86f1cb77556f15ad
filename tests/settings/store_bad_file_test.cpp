// Store files that a crash, a full disk or a stray program left unusable. Reading one gives
// the defaults, or what still parses, without crashing; the next save puts a whole store
// in its place and keeps the bad one beside it as Velmarun.ini.bad.

#include "huge_list_stores.h"
#include "settings/save_settings.h"
#include "settings/settings_store.h"
#include "settings/stored_number.h"
#include "support/qt_print.h"
#include "tools/alternating_saves.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace quarn::settings {
namespace {

const QString kAbsent = QStringLiteral("<absent>");

// What reading a bad store must give.
struct ExpectedReads {
    QMap<QString, QString> texts; // key → the stored text; every other key reads absent
    QStringList damaged;          // keys on a damaged line: any text, or absent
    QStringList noNumber;         // damaged keys whose text must not pass for a number
};

// A whole store of set 1, whose values hold quotes, blanks and non-ASCII letters.
QByteArray wholeStore(const QString& folder)
{
    const QString path = folder + QStringLiteral("/whole.ini");
    SettingsStore store(path);
    if (!SaveAllSettings(alternatingSaveSet(1), store))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The store cut at offset: keys whose line ends before the cut keep their values, keys
// after it are absent, and the key cut through may read anything.
ExpectedReads readsOfCutStore(const QByteArray& whole, qsizetype cut)
{
    ExpectedReads reads;
    for (const auto& [key, text] : settingsEntries(alternatingSaveSet(1))) {
        const QByteArray line = QByteArray("\n") + key.toLatin1() + QByteArray("=");
        const qsizetype start = whole.indexOf(line) + 1;
        const qsizetype end = whole.indexOf('\n', start);
        if (end < cut)
            reads.texts.insert(key, text);
        else if (start < cut)
            reads.damaged.append(key);
    }
    return reads;
}

struct BadStore {
    const char* name;
    // Puts the bad store at iniFile; returns what reading it must give.
    std::function<ExpectedReads(const QString& iniFile)> make;
    bool unreadable = false; // the save cannot copy it; it must still be kept, moved aside
    // Qt cannot name its keys as they were meant: the save keeps it whole as the .bad file
    // and writes a store of its own keys alone.
    bool unusable = false;
};

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Bytes written out with the NULs among them.
template <std::size_t size> QByteArray withNuls(const char (&text)[size])
{
    return QByteArray(text, qsizetype(size) - 1);
}

// A store a text editor saved as UTF-16.
QByteArray utf16Store(QStringConverter::Encoding encoding, QStringConverter::Flags flags)
{
    QStringEncoder encode(encoding, flags);
    return encode(QStringLiteral("[Startup]\r\nGame=3\r\nPWAD=1\r\nPWADPATH=/home/u/w\u00e4ds\r\n"));
}

const BadStore kBadStores[] = {
    { "Empty",
        [](const QString& ini) {
            writeBytes(ini, {});
            return ExpectedReads {};
        } },
    { "TruncatedInsideAValue",
        [](const QString& ini) {
            const QByteArray whole = wholeStore(QFileInfo(ini).path());
            const qsizetype cut = whole.indexOf("\nPWADPATH=") + 20;
            writeBytes(ini, whole.left(cut));
            return readsOfCutStore(whole, cut);
        } },
    { "TruncatedInsideALetter",
        [](const QString& ini) {
            // QSettings writes non-ASCII letters as UTF-8 or as \x escapes; cut in either.
            const QByteArray whole = wholeStore(QFileInfo(ini).path());
            qsizetype cut = whole.indexOf("\xc3");
            if (cut < 0)
                cut = whole.indexOf("\\x");
            cut += 1;
            writeBytes(ini, whole.left(cut));
            return readsOfCutStore(whole, cut);
        } },
    { "MegabytesOfBinary",
        [](const QString& ini) {
            std::mt19937 random(20240607);
            QByteArray bytes(4 << 20, '\0');
            for (char& byte : bytes)
                byte = char(random());
            writeBytes(ini, bytes);
            return ExpectedReads {};
        } },
    { "InvalidUtf8",
        [](const QString& ini) {
            writeBytes(ini,
                "[Startup]\n"
                "TXT1=\xff\xfe"
                "12\n"
                "Game=3\n"
                "PWADPATH=/home/\xc3(x/\xe2\x82\n"
                "\xc0\xafLEVEL=2\n"
                "SKILL=\xed\xa0\x80"
                "1\n"
                "PWAD=1\n");
            return ExpectedReads { { { QStringLiteral("Game"), QStringLiteral("3") },
                                       { QStringLiteral("PWAD"), QStringLiteral("1") } },
                { QStringLiteral("TXT1"), QStringLiteral("PWADPATH"), QStringLiteral("SKILL") },
                { QStringLiteral("TXT1"), QStringLiteral("SKILL") } };
        } },
    { "BadlyFormed",
        [](const QString& ini) {
            // An unclosed section and a line without "=": Qt reports the file badly formed.
            writeBytes(ini, "[Startup\nGame=4\nno equals sign here\nTIMER=1\n");
            return ExpectedReads { { { QStringLiteral("Game"), QStringLiteral("4") },
                                       { QStringLiteral("TIMER"), QStringLiteral("1") } },
                {}, {} };
        } },
    { "ListWithANulOutsideTheSection",
        [](const QString& ini) {
            // Found by the fuzzer: a value that QSettings does not read back as it wrote it
            // (a list whose second item is a NUL), under a key of its own outside [Startup].
            writeBytes(ini, withNuls("\0=,\0"));
            return ExpectedReads {};
        } },
    // Found by the fuzzer: a value "@Variant(...)" whose serialised list declares billions
    // of items (here a list of QVariants under the game position). Nothing is unpacked:
    // the value reads as the text it is.
    { "HugeVariantList",
        [](const QString& ini) {
            writeBytes(ini, hugeListStore());
            return ExpectedReads {
                { { QStringLiteral("Game"), hugeListText(QMetaType::QVariantList, 0xfffffff0u) } }, {}, {}
            };
        } },
    // The same with lists of strings, in the section and outside it, one of a count (2^27)
    // that an allocator may even grant.
    { "HugeStringLists",
        [](const QString& ini) {
            writeBytes(ini, hugeStringListsStore());
            return ExpectedReads {
                { { QStringLiteral("SKILL"), hugeListText(QMetaType::QStringList, 0xfffffff0u) } }, {}, {}
            };
        } },
    { "Utf16LittleEndianWithByteOrderMark",
        [](const QString& ini) {
            writeBytes(ini, utf16Store(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom));
            return ExpectedReads {};
        },
        false, true },
    { "Utf16LittleEndianWithoutByteOrderMark",
        [](const QString& ini) {
            writeBytes(ini, utf16Store(QStringConverter::Utf16LE, QStringConverter::Flag::Default));
            return ExpectedReads {};
        },
        false, true },
    { "Utf16BigEndianWithByteOrderMark",
        [](const QString& ini) {
            writeBytes(ini, utf16Store(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom));
            return ExpectedReads {};
        },
        false, true },
    { "Utf16BigEndianWithoutByteOrderMark",
        [](const QString& ini) {
            writeBytes(ini, utf16Store(QStringConverter::Utf16BE, QStringConverter::Flag::Default));
            return ExpectedReads {};
        },
        false, true },
    { "NulInAKey",
        [](const QString& ini) {
            writeBytes(ini, withNuls("[Startup]\nGame=3\nPW\0AD=1\nSKILL=2\n"));
            return ExpectedReads {};
        },
        false, true },
    { "NulInAKeyOfAnotherSection",
        [](const QString& ini) {
            writeBytes(ini, withNuls("[Startup]\nGame=3\n[Other]\nK\0=1\n"));
            return ExpectedReads {};
        },
        false, true },
    { "EscapedNulInAKey",
        [](const QString& ini) {
            writeBytes(ini, "[Startup]\nGame=3\nPW%00AD=1\n");
            return ExpectedReads {};
        },
        false, true },
    { "NulInASectionHeader",
        [](const QString& ini) {
            writeBytes(ini, withNuls("[Start\0up]\nGame=3\n[Startup]\nPWAD=1\n"));
            return ExpectedReads {};
        },
        false, true },
    { "SectionHeaderNotUtf8",
        [](const QString& ini) {
            writeBytes(ini, "[Startup]\nGame=3\n[Opt\xff\xfeions]\nX=1\n");
            return ExpectedReads {};
        },
        false, true },
    { "NoReadPermission",
        [](const QString& ini) {
            writeBytes(ini, "[Startup]\nGame=2\n");
            QFile::setPermissions(ini, QFileDevice::Permissions());
            return ExpectedReads {};
        },
        true },
};

void PrintTo(const BadStore& bad, std::ostream* out) { *out << bad.name; }

class BadStoreFile : public ::testing::TestWithParam<BadStore> { };

TEST_P(BadStoreFile, ReadsDefaultsAndTheNextSaveReplacesIt)
{
    const BadStore& bad = GetParam();
#ifdef Q_OS_WIN
    if (std::string_view(bad.name) == "NoReadPermission")
        GTEST_SKIP() << "Windows has no permission bit that keeps the owner from reading";
#else
    if (std::string_view(bad.name) == "NoReadPermission" && ::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions";
#endif

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("Velmarun.ini"));
    const ExpectedReads expected = bad.make(ini);

    QByteArray original;
    bool badlyFormed = false;
    if (!bad.unreadable) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        original = file.readAll();
        const QString copy = dir.filePath(QStringLiteral("copy.ini"));
        ASSERT_TRUE(writeBytes(copy, original));
        badlyFormed = QSettings(copy, QSettings::IniFormat).status() == QSettings::FormatError;
        QFile::remove(copy);
    }

    {
        const SettingsStore store(ini);
        for (const OptionEntry& option : kOptions) {
            if (option.key.empty())
                continue;
            const QString key = keyOf(option.id);
            const QString text = store.read(key, kAbsent);
            const std::optional<std::int16_t> number = parseStoredNumber(text); // as the startup does next
            if (expected.noNumber.contains(key)) {
                EXPECT_EQ(number, std::nullopt) << key.toStdString() << " " << text.toStdString();
            }
            if (!expected.damaged.contains(key)) {
                EXPECT_EQ(text, expected.texts.value(key, kAbsent)) << key.toStdString();
            }
        }
    }

    SettingsStore store(ini);
    ASSERT_TRUE(SaveAllSettings(alternatingSaveSet(0), store));
    EXPECT_TRUE(QFileInfo(ini).isFile());
    // Read back from a copy: Qt caches the files it has read by name, and a fresh process
    // sees the bytes on disk, not that cache.
    const QString after = dir.filePath(QStringLiteral("after.ini"));
    ASSERT_TRUE(QFile::copy(ini, after));
    EXPECT_EQ(QSettings(after, QSettings::IniFormat).status(), QSettings::NoError);
    const SettingsStore fresh(after);
    for (const auto& [key, text] : settingsEntries(alternatingSaveSet(0))) {
        EXPECT_EQ(fresh.read(key, kAbsent), text) << key.toStdString();
        EXPECT_EQ(store.read(key, kAbsent), text) << key.toStdString();
    }

    const QString badCopy = SettingsStore::badCopyOf(ini);
    if (bad.unusable) {
        EXPECT_EQ(readBytes(badCopy), original) << "the store was not kept whole";
        QStringList written;
        for (const auto& [key, text] : settingsEntries(alternatingSaveSet(0)))
            written.append(QStringLiteral("Startup/") + key);
        written.sort();
        QStringList stored = QSettings(after, QSettings::IniFormat).allKeys();
        stored.sort();
        EXPECT_EQ(stored, written) << "keys of the old store were carried on";
    } else if (bad.unreadable) {
        EXPECT_TRUE(QFileInfo::exists(badCopy)) << "the unreadable store was not kept";
    } else if (badlyFormed) {
        QFile kept(badCopy);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the badly formed store was not kept";
        EXPECT_EQ(kept.readAll(), original);
    }
}

INSTANTIATE_TEST_SUITE_P(Store, BadStoreFile, ::testing::ValuesIn(kBadStores),
    [](const ::testing::TestParamInfo<BadStore>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quarn::settings
