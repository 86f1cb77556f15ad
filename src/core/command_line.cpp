#include "core/command_line.h"

#include "core/game_catalogue.h"

#include <array>
#include <utility>

namespace quarn {
namespace {

// The value in double quotes when it holds a blank, written so that a program that splits
// its command line by the C runtime's rules reads the value back unchanged: backslashes
// before a quote, and before the closing quote, are doubled, and a quote in the value is
// escaped. A value without blanks stays as it is.
QString quotedWhenBlank(const QString& value)
{
    if (!value.contains(u' ') && !value.contains(u'\t'))
        return value;
    QString quoted(1, u'"');
    qsizetype backslashes = 0;
    for (const QChar c : value) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        quoted += QString(c == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted += QString(2 * backslashes, u'\\');
    quoted += u'"';
    return quoted;
}

// Appends fragments to both views at once. A literal splits into arguments at its
// blanks; a value joins the argument it touches and is never split.
class Builder {
public:
    void literal(QStringView fragment)
    {
        m_text += fragment;
        for (QChar c : fragment) {
            if (c == u' ')
                close();
            else
                m_current += c;
        }
    }

    void value(const QString& fragment)
    {
        m_text += fragment;
        m_current += fragment;
    }

    // A file's path or name: one argument in both views, in quotes in the text when asked.
    void fileValue(const QString& fragment, BlankFileValues blanks)
    {
        m_text += blanks == BlankFileValues::Quoted ? quotedWhenBlank(fragment) : fragment;
        m_current += fragment;
    }

    CommandLine finish()
    {
        close();
        return { std::move(m_text), std::move(m_arguments) };
    }

private:
    void close()
    {
        if (!m_current.isEmpty())
            m_arguments << std::exchange(m_current, QString());
    }

    QString m_text;
    QString m_current;
    QStringList m_arguments;
};

struct SwitchFragment {
    Option option;
    QStringView fragment;
    std::optional<Option> valueText; // the free text that follows it directly
};

constexpr std::array<SwitchFragment, 11> kSwitchFragments { {
    { Option::Avg, u" -avg ", std::nullopt },
    { Option::NoMonsters, u" -nomonsters ", std::nullopt },
    { Option::FastMonsters, u" -fastmonsters ", std::nullopt },
    { Option::Respawn, u" -respawn ", std::nullopt },
    { Option::Turbo, u" -turbo ", Option::Txt6 },
    { Option::Timer, u" -timer ", Option::Txt5 },
    { Option::NoMmx, u" -nommx ", std::nullopt },
    { Option::NoMus, u" -nomusic ", std::nullopt },
    { Option::NoSfx, u" -nosfx ", std::nullopt },
    { Option::Heapsize, u" -heapsize ", Option::Txt3 },
    { Option::NoTrans, u" -notrans ", std::nullopt },
} };

// A preset dimension, or (empty fragment) the text of a custom box.
struct Dimension {
    QStringView fragment;
    std::optional<Option> custom;
};

struct ScreenSize {
    Option option;
    Dimension width;
    Dimension height;
};

constexpr std::array<ScreenSize, 7> kScreenSizes { {
    { Option::Op1, { u" 320 ", {} }, { u" 200 ", {} } },
    { Option::Op2, { u" 320 ", {} }, { u" 240 ", {} } },
    { Option::Op3, { u" 640 ", {} }, { u" 400 ", {} } },
    { Option::Op4, { u" 640 ", {} }, { u" 480 ", {} } },
    { Option::Op5, { {}, Option::Txt1 }, { {}, Option::Txt2 } },
    { Option::Op11, { u" 800 ", {} }, { u" 600 ", {} } },
    { Option::Op12, { u" 1024 ", {} }, { u" 768 ", {} } },
} };

struct BitDepth {
    Option option;
    Dimension depth;
};

constexpr std::array<BitDepth, 5> kBitDepths { {
    { Option::Op9, { u" 8 ", {} } },
    { Option::Op10, { u" 16 ", {} } },
    { Option::Op8, { u" 24 ", {} } },
    { Option::Op7, { u" 32 ", {} } },
    { Option::Op6, { {}, Option::Txt4 } },
} };

struct DemoMode {
    Option option;
    QStringView fragment;
    Option name; // Text8 for recording, the demo file list's selection for playback
};

constexpr std::array<DemoMode, 4> kDemoModes { {
    { Option::Op13, u" -record ", Option::Text8 },
    { Option::Op14, u" -playdemo ", Option::List3 },
    { Option::Op15, u" -fastdemo ", Option::List3 },
    { Option::Op16, u" -timedemo ", Option::List3 },
} };

void appendDimension(Builder& out, const OptionValues& values, const Dimension& dimension)
{
    if (dimension.custom)
        out.value(values.text(*dimension.custom));
    else
        out.literal(dimension.fragment);
}

void appendFile(Builder& out, const OptionValues& values, Option folder, Option file, QChar separator,
    BlankFileValues blanks)
{
    out.fileValue(values.text(folder) + separator + values.text(file), blanks);
}

void appendGameSection(Builder& out, const OptionValues& values, QChar separator, BlankFileValues blanks)
{
    const int game = values.number(Option::Game);
    const std::optional<QString> iwad = GameCatalogue::IwadArgument(game);
    if (!iwad)
        return;
    out.literal(u"quarn.exe ");
    out.literal(u"-iwad ");
    out.literal(*iwad);
    if (values.on(Option::Pwad)) {
        out.literal(u"-file ");
        appendFile(out, values, Option::PwadPath, Option::PwadUse, separator, blanks);
    }
    if (values.on(Option::Deh)) {
        out.literal(u" -deh ");
        appendFile(out, values, Option::DehPath, Option::DehUse, separator, blanks);
    }
    for (const SwitchFragment& entry : kSwitchFragments) {
        if (!values.on(entry.option))
            continue;
        out.literal(entry.fragment);
        if (entry.valueText)
            out.value(values.text(*entry.valueText));
    }
    for (const ScreenSize& size : kScreenSizes) {
        if (!values.on(size.option))
            continue;
        out.literal(u" -width ");
        appendDimension(out, values, size.width);
        out.literal(u" -height ");
        appendDimension(out, values, size.height);
    }
    for (const BitDepth& depth : kBitDepths) {
        if (!values.on(depth.option))
            continue;
        out.literal(u" -bpp ");
        appendDimension(out, values, depth.depth);
    }
    if (const auto warp = GameCatalogue::WarpArgument(game, values.number(Option::Level))) {
        out.literal(u" -warp ");
        out.literal(*warp);
    }
    if (const auto skill = GameCatalogue::SkillArgument(values.number(Option::Skill))) {
        out.literal(u" -skill ");
        out.literal(*skill);
    }
}

// The slot list shows "SaveGame N" at position N only where slot N's file exists.
void appendSavegame(Builder& out, const OptionValues& values)
{
    if (!values.on(Option::Savegame))
        return;
    const int slot = values.number(Option::SavegameSel);
    if (slot < 0 || slot > 7 || values.text(Option::SavegameSel) != QStringLiteral("SaveGame %1").arg(slot))
        return;
    out.literal(u" -loadgame ");
    out.literal(QStringLiteral(" %1 ").arg(slot));
}

void appendDemo(Builder& out, const OptionValues& values, BlankFileValues blanks)
{
    if (values.on(Option::EnabDemo)) {
        for (const DemoMode& mode : kDemoModes) {
            if (!values.on(mode.option))
                continue;
            out.literal(mode.fragment);
            // The name to record under is typed; a demo to play is a file of the list.
            if (mode.name == Option::Text8)
                out.value(values.text(mode.name));
            else
                out.fileValue(values.text(mode.name), blanks);
            out.literal(u" ");
        }
    }
    if (values.on(Option::MaxDemoSize)) {
        out.literal(u" -maxdemo ");
        out.value(values.text(Option::MaxDemoParm));
        out.literal(u" ");
    }
}

} // namespace

CommandLine BuildCommandLine(const OptionValues& values, QChar separator, BlankFileValues blankFileValues)
{
    Builder out;
    appendGameSection(out, values, separator, blankFileValues);
    appendSavegame(out, values);
    appendDemo(out, values, blankFileValues);
    return out.finish();
}

} // namespace quarn
