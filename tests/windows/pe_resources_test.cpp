// The resources Windows shows of the program and of its installer, read through the same
// calls Explorer uses: the icon group with each of its pictures, the version information
// of Properties > Details, and the application manifest the loader applies.
// The rows of the program check the build's quarn-launcher.exe; the rows of the installer
// check the file that QUARN_CHECKED_SETUP names (tests/windows/test_installer.sh runs them
// with --gtest_filter=Installer/*).

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <windows.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Loads a program file as plain data and compares its icon group, version block and manifest with
// a row of expectations. A row carries a function that finds the file; the fixture calls it in
// SetUp and stops the test there if the file is missing. The icon and manifest tests then read
// copies of resource bytes through Module, while the version test gives the path straight to the
// version calls. The two instantiations at the end run the same test bodies on different files, so
// a change to a body affects both.
struct ManifestSetting {
    const char* element;   // local name, in any namespace
    const char* attribute; // nullptr: the element's text
    const char* value;
};

struct ResourceCase {
    const char* name;
    // A function and not a path, so the file is looked up when the test runs, not when the rows
    // are built.
    std::wstring (*file)();
    const char* iconGroup; // nullptr: the first group, whatever its name
    // In the order the group lists its pictures, since the test compares whole vectors.
    std::vector<int> iconSizes;
    const char* fileDescription;
    const char* originalFilename;
    // Settings that must be present; others in the manifest are tolerated.
    std::vector<ManifestSetting> manifest;
};

// GoogleTest finds this through the namespace of ResourceCase and prints the row's name on failure
// instead of the object's raw bytes.
void PrintTo(const ResourceCase& row, std::ostream* out) { *out << row.name; }

std::wstring launcherFile() { return QString::fromUtf8(QUARN_LAUNCHER_BINARY).toStdWString(); }

std::wstring setupFile()
{
    // An unset variable gives a null pointer, from which no wstring may be built; the empty path
    // stands for it, and SetUp rejects that.
    const wchar_t* setup = _wgetenv(L"QUARN_CHECKED_SETUP");
    return setup ? std::wstring(setup) : std::wstring();
}

class Module {
public:
    // As a data file the module is mapped without running its code or loading its imports. A
    // failed load leaves a null handle, which callers must check before they ask for a resource.
    explicit Module(const std::wstring& file)
        : m_handle(
            LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~Module()
    {
        if (m_handle)
            FreeLibrary(m_handle);
    }
    // A copy would free the same handle a second time.
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    HMODULE handle() const { return m_handle; }

    // The bytes of one resource, or nothing when there is none.
    std::optional<std::string> resource(LPCWSTR name, LPCWSTR type) const
    {
        HRSRC found = FindResourceW(m_handle, name, type);
        if (!found)
            return std::nullopt;
        HGLOBAL loaded = LoadResource(m_handle, found);
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes)
            return std::nullopt;
        // The size comes from the resource, as its bytes may hold NULs and need not end in one.
        // The copy stays valid after the module is freed.
        return std::string(static_cast<const char*>(bytes), SizeofResource(m_handle, found));
    }

private:
    HMODULE m_handle;
};

// Called by EnumResourceNamesW with the address of the caller's string in the last parameter. A
// numeric name is a small integer in place of a pointer and must not be read as text, so 101 is
// stored as "#101". Returning FALSE ends the enumeration after the first name; the caller
// therefore judges success by the string, not by the result of the enumeration.
BOOL CALLBACK takeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    auto* first = reinterpret_cast<std::wstring*>(found);
    *first = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                                  : std::wstring(name);
    return FALSE;
}

#pragma pack(push, 2)
struct IconGroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
// With the packing of 2 an entry takes 14 bytes: 8 before the DWORD, 4 for it and 2 for the id.
// Natural alignment would pad it to 16, and the second entry onwards would be read from the wrong
// offset.
struct IconGroupEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

QString versionString(const std::vector<char>& block, const QString& translation, const wchar_t* key)
{
    const std::wstring path = L"\\StringFileInfo\\" + translation.toStdWString() + L"\\" + key;
    void* value = nullptr;
    UINT length = 0;
    // A missing key gives an empty string, which the caller's comparison reports. The zero check
    // also keeps the length below from becoming -1, which Qt takes to mean "up to the NUL".
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    // For strings the length counts characters with the closing NUL, which is dropped here.
    return QString::fromWCharArray(static_cast<const wchar_t*>(value), int(length) - 1);
}

class PeResources : public ::testing::TestWithParam<ResourceCase> {
protected:
    void SetUp() override
    {
        m_file = GetParam().file();
        ASSERT_FALSE(m_file.empty()) << "no file to check: QUARN_CHECKED_SETUP names the installer";
        ASSERT_NE(GetFileAttributesW(m_file.c_str()), INVALID_FILE_ATTRIBUTES)
            << QString::fromStdWString(m_file).toStdString();
    }
    std::wstring m_file;
};

TEST_P(PeResources, IconGroupHoldsEverySizeAsAPicture)
{
    const Module module(m_file);
    // With a null handle FindResourceW would search the test program itself.
    ASSERT_NE(module.handle(), nullptr);
    std::wstring groupName;
    if (GetParam().iconGroup)
        groupName = QString::fromUtf8(GetParam().iconGroup).toStdWString();
    else
        EnumResourceNamesW(
            module.handle(), RT_GROUP_ICON, takeFirstName, reinterpret_cast<LONG_PTR>(&groupName));
    ASSERT_FALSE(groupName.empty()) << "no icon group";
    // Turns "#101" back into the numeric identifier 101. A textual name is passed as a pointer
    // into groupName, which must stay unchanged while groupId is in use.
    const LPCWSTR groupId
        = groupName[0] == L'#' ? MAKEINTRESOURCEW(std::stoi(groupName.substr(1))) : groupName.c_str();
    const std::optional<std::string> group = module.resource(groupId, RT_GROUP_ICON);
    ASSERT_TRUE(group.has_value()) << "no icon group " << QString::fromStdWString(groupName).toStdString();
    ASSERT_GE(group->size(), sizeof(IconGroupHeader));
    const auto* header = reinterpret_cast<const IconGroupHeader*>(group->data());
    EXPECT_EQ(header->type, 1) << "an icon group, not a cursor group";
    // The count must account for the whole resource before the loop trusts it: six pictures make 6
    // + 6 * 14 = 90 bytes.
    ASSERT_EQ(group->size(), sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry));
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(group->data() + sizeof(IconGroupHeader));

    std::vector<int> sizes;
    for (int i = 0; i < header->count; ++i) {
        const IconGroupEntry& entry = entries[i];
        // The width is a single byte, so 256 does not fit and is stored as 0.
        const int size = entry.width == 0 ? 256 : entry.width;
        sizes.push_back(size);
        EXPECT_EQ(entry.width, entry.height) << "square pictures";
        EXPECT_EQ(entry.bitCount, 32) << size << " px: 32 bits, with alpha";
        // The group holds only descriptions; the picture itself is a separate resource, found by
        // the entry's number.
        const std::optional<std::string> picture = module.resource(MAKEINTRESOURCEW(entry.id), RT_ICON);
        ASSERT_TRUE(picture.has_value()) << size << " px: the group names a picture that is not there";
        EXPECT_EQ(picture->size(), entry.bytes) << size << " px";
        // Windows must be able to make an icon of it, as the shell does for a shortcut.
        HICON icon = CreateIconFromResourceEx(reinterpret_cast<PBYTE>(const_cast<char*>(picture->data())),
            DWORD(picture->size()), TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR);
        EXPECT_NE(icon, nullptr) << size << " px: not a picture Windows reads";
        if (icon)
            DestroyIcon(icon);
    }
    EXPECT_EQ(sizes, GetParam().iconSizes);
}

TEST_P(PeResources, VersionInformationNamesTheProductAndItsVersion)
{
    const DWORD size = GetFileVersionInfoSizeW(m_file.c_str(), nullptr);
    ASSERT_GT(size, 0u) << "no version information";
    // The pointers VerQueryValueW returns point into this block, so it must outlive their use.
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(m_file.c_str(), 0, size, block.data()));

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The major number is in the high word and the minor in the low one: 0x00020000 is 2 and 0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020000u) << "2.0";
    EXPECT_EQ(fixed->dwFileVersionLS, 0u) << ".0.0";
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00020000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));

    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // Here the length is in bytes: one pair of language and code page, two WORDs, takes 4. Only
    // the first pair is used.
    ASSERT_GE(length, 4u);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0x0409) << "US English";
    // Names the string table by four hex digits each, zero-padded: 0x0409 and 0x04b0 give
    // "040904b0". Without the padding the key would not match.
    const QString block409 = QStringLiteral("%1%2")
                                 .arg(translation[0], 4, 16, QLatin1Char('0'))
                                 .arg(translation[1], 4, 16, QLatin1Char('0'));

    const ResourceCase& expected = GetParam();
    EXPECT_EQ(versionString(block, block409, L"ProductName").toStdString(), "Quarn Launcher");
    EXPECT_EQ(versionString(block, block409, L"ProductVersion").toStdString(), "2.0");
    EXPECT_EQ(versionString(block, block409, L"FileVersion").toStdString(), "2.0.0.0");
    EXPECT_EQ(versionString(block, block409, L"CompanyName").toStdString(), "The Quarn Launcher developers");
    EXPECT_EQ(versionString(block, block409, L"FileDescription").toStdString(), expected.fileDescription);
    EXPECT_EQ(versionString(block, block409, L"OriginalFilename").toStdString(), expected.originalFilename);
    EXPECT_TRUE(versionString(block, block409, L"LegalCopyright").contains(QStringLiteral("GPL")));
}

TEST_P(PeResources, ManifestAsksForWhatTheProgramNeeds)
{
    const Module module(m_file);
    ASSERT_NE(module.handle(), nullptr);
    const std::optional<std::string> manifest = module.resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_TRUE(manifest.has_value()) << "no application manifest";

    // Every element's attributes and text, by local name.
    QStringList found;
    QXmlStreamReader xml(QByteArray::fromStdString(*manifest));
    // The element opened last, to which text is credited. An element dpiAware with the text
    // true/pm is recorded as "dpiAware=true/pm", an attribute as
    // "requestedExecutionLevel@level=asInvoker".
    QString element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                found << element + u'@' + attribute.name().toString() + u'=' + attribute.value().toString();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            found << element + u'=' + xml.text().toString().trimmed();
        }
    }
    // The loop also ends at a syntax error, so a broken manifest must be told apart from a
    // complete one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();

    for (const ManifestSetting& setting : GetParam().manifest) {
        // Built in the same form as the entries above and matched exactly, down to the spaces
        // inside a value.
        const QString wanted = QString::fromUtf8(setting.element)
            + (setting.attribute ? u'@' + QString::fromUtf8(setting.attribute) : QString()) + u'='
            + QString::fromUtf8(setting.value);
        EXPECT_TRUE(found.contains(wanted))
            << "the manifest lacks " << wanted.toStdString() << "; it holds:\n"
            << found.join(u'\n').toStdString();
    }
}

// What both need: to run with the user's own rights, the themed common controls and the
// behaviour of Windows 10 and 11.
const std::vector<ManifestSetting> kShared = {
    { "requestedExecutionLevel", "level", "asInvoker" },
    { "assemblyIdentity", "name", "Microsoft.Windows.Common-Controls" },
    { "assemblyIdentity", "version", "6.0.0.0" },
    { "supportedOS", "Id", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" },
};

// Takes the first list by value, so the shared settings stay unchanged for the next row.
std::vector<ManifestSetting> with(
    std::vector<ManifestSetting> settings, const std::vector<ManifestSetting>& more)
{
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

const std::vector<int> kIconSizes = { 16, 32, 48, 64, 128, 256 };

// The lambda's result becomes the end of the test's name, so it must be unique in the suite and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Program, PeResources,
    ::testing::Values(ResourceCase { "QuarnLauncher", launcherFile, "IDI_ICON1", kIconSizes, "Quarn Launcher",
        "quarn-launcher.exe",
        with(kShared,
            {
                { "dpiAwareness", nullptr, "PerMonitorV2, PerMonitor" },
                { "dpiAware", nullptr, "true/pm" },
                { "longPathAware", nullptr, "true" },
            }) }),
    [](const ::testing::TestParamInfo<ResourceCase>& info) { return std::string(info.param.name); });

// The prefix is what the installer script's filter matches, so the two must change together.
INSTANTIATE_TEST_SUITE_P(Installer, PeResources,
    ::testing::Values(ResourceCase { "Setup", setupFile, nullptr, kIconSizes, "Quarn Launcher Setup",
        "QuarnLauncher-2.0-setup.exe",
        with(kShared,
            {
                { "dpiAwareness", nullptr, "PerMonitorV2,System" },
            }) }),
    [](const ::testing::TestParamInfo<ResourceCase>& info) { return std::string(info.param.name); });

} // namespace
