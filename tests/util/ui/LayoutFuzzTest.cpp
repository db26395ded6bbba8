// Mutated copies of every window layout either build whole or fail with a clear error
// naming the file; none crashes or leaves a window behind.
#include "UtilUITest.h"

#include "platform/ui/UReanimator.h"
#include "tests/support/TestPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Builds the bytes; a failure must name the file and leave no window.
void ExpectWholeOrClearError(const std::string& bytes, const std::string& what) {
    const size_t windowsBefore = LWindow::GetWindowList().size();
    LWindow* window = UReanimator::ReadWindowFrom(bytes, "fuzz.json", nullptr);
    if (window == nullptr) {
        EXPECT_EQ(UReanimator::LastError().rfind("fuzz.json", 0), 0u) << what << ": " << UReanimator::LastError();
        EXPECT_EQ(LWindow::GetWindowList().size(), windowsBefore) << what;
    }
    delete window;
}

// Replaces the value of every occurrence of a field, everywhere in the tree.
QJsonValue Replace(const QJsonValue& value, const QString& field, const QJsonValue& with) {
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : value.toArray()) array.append(Replace(item, field, with));
        return array;
    }
    if (!value.isObject()) return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        it.value() = it.key() == field ? with : Replace(it.value(), field, with);
    }
    return object;
}

std::vector<std::string> Layouts() {
    std::vector<std::string> layouts;
    for (const auto& entry : std::filesystem::directory_iterator(testpaths::ResourcesDir() / "layouts")) {
        layouts.push_back(ReadFile(entry.path()));
    }
    return layouts;
}

TEST_F(UtilUITest, CutLayoutsFailCleanly) {
    for (const std::string& layout : Layouts()) {
        for (size_t length = 0; length < layout.size(); length += 7) {
            ExpectWholeOrClearError(layout.substr(0, length), "cut at " + std::to_string(length));
        }
    }
}

TEST_F(UtilUITest, FieldsOfTheWrongTypeOrSizeFailCleanly) {
    const QJsonValue replacements[] = {
        QJsonValue(QStringLiteral("text")), QJsonValue(1e300), QJsonValue(-1), QJsonValue(2147483648.0),
        QJsonValue(QJsonArray{1, 2}), QJsonValue(QJsonArray{70000, 70000, 70000, 70000}),
        QJsonValue(QJsonObject{}), QJsonValue(true), QJsonValue(QStringLiteral("zzzz")),
        QJsonValue(QJsonArray{QStringLiteral("x")}), QJsonValue(QJsonValue::Null),
    };
    const QString fields[] = {"class", "id", "frame", "value", "min", "max", "message", "text", "panes",
                              "kind", "image", "scrollUnit", "menu", "listeners", "traits", "default",
                              "visible", "bind", "classData", "maxSize"};
    for (const std::string& layout : Layouts()) {
        const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(layout)).object();
        for (const QString& field : fields) {
            for (const QJsonValue& with : replacements) {
                const QJsonValue mutated = Replace(root, field, with);
                ExpectWholeOrClearError(QJsonDocument(mutated.toObject()).toJson().toStdString(),
                                        field.toStdString());
            }
        }
    }
}

TEST_F(UtilUITest, DeepAndHugeLayoutsAreRefused) {
    std::string deep = R"({"class": "wind", "frame": [0, 40, 100, 100], "panes": [)";
    const int depth = UReanimator::kMaxDepth + 5;
    for (int i = 0; i < depth; ++i) deep += R"({"class": "view", "panes": [)";
    for (int i = 0; i < depth; ++i) deep += "]}";
    deep += "]}";
    EXPECT_EQ(UReanimator::ReadWindowFrom(deep, "fuzz.json", nullptr), nullptr);
    EXPECT_NE(UReanimator::LastError().find("nested deeper"), std::string::npos) << UReanimator::LastError();

    EXPECT_EQ(UReanimator::ReadWindowFrom(std::string(UReanimator::kMaxLayoutBytes + 1, ' '), "fuzz.json", nullptr),
              nullptr);
    EXPECT_EQ(UReanimator::ReadWindowFrom(R"({"class": "wind", "panes": [{"class": "Zzzz", "id": 5}]})",
                                          "fuzz.json", nullptr),
              nullptr);
    EXPECT_NE(UReanimator::LastError().find("'Zzzz' is not registered"), std::string::npos) << UReanimator::LastError();
    EXPECT_EQ(UReanimator::ReadWindowFrom(R"({"class": "wind", "panes": [{"class": "stxt", "id": 2009,
        "frame": [0, 0, "wide", 10]}]})", "fuzz.json", nullptr), nullptr);
    EXPECT_NE(UReanimator::LastError().find("'stxt' id 2009, field \"frame\""), std::string::npos)
        << UReanimator::LastError();
    EXPECT_EQ(UReanimator::ReadWindowFrom(R"({"class": "pane"})", "fuzz.json", nullptr), nullptr);
    EXPECT_EQ(UReanimator::ReadWindowFrom(R"([1, 2])", "fuzz.json", nullptr), nullptr);
}

TEST_F(UtilUITest, RandomByteFlipsFailCleanly) {
    std::mt19937 random(14);
    for (const std::string& layout : Layouts()) {
        for (int round = 0; round < 200; ++round) {
            std::string mutated = layout;
            const int flips = 1 + int(random() % 4);
            for (int i = 0; i < flips; ++i) mutated[random() % mutated.size()] = char(random() % 256);
            ExpectWholeOrClearError(mutated, "flips");
        }
    }
}

} // namespace
