// Golden image comparison.
#include "tests/support/GoldenPng.h"

#include <QImage>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kChannelTolerance = 12;
constexpr double kDifferingShare = 0.005; // rasterisers may differ on a few edge pixels

QImage ToImage(const std::vector<std::uint8_t>& rgba, int width, int height) {
    QImage image(width, height, QImage::Format_RGBA8888);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), &rgba[std::size_t(y) * width * 4], std::size_t(width) * 4);
    return image;
}

} // namespace

bool SaveRgbaPng(const std::vector<std::uint8_t>& rgba, int width, int height,
                 const std::filesystem::path& path) {
    return ToImage(rgba, width, height).save(QString::fromStdString(path.string()));
}

std::string CompareRgbaWithGolden(const std::vector<std::uint8_t>& rgba, int width, int height,
                                  const std::filesystem::path& golden, const std::string& name,
                                  const std::function<bool(int, int)>& masked) {
    const QImage actual = ToImage(rgba, width, height);
    const std::string goldenPath = golden.string();
    const char* update = std::getenv("VANTOREL_UPDATE_GOLDEN");
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        actual.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(goldenPath));
        return {};
    }
    const QImage expected =
        QImage(QString::fromStdString(goldenPath)).convertToFormat(QImage::Format_RGBA8888);
    if (expected.size() != actual.size()) return "no golden image of this size at " + goldenPath;

    QImage diff(actual.size(), QImage::Format_RGBA8888);
    diff.fill(Qt::black);
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            if (masked && masked(x, y)) continue;
            const uchar* a = actual.constScanLine(y) + x * 4;
            const uchar* g = expected.constScanLine(y) + x * 4;
            int worst = 0;
            for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(a[k]) - int(g[k])));
            if (worst > kChannelTolerance) {
                ++differing;
                diff.setPixelColor(x, y, QColor(255, 255, 255));
            }
        }
    if (differing <= kDifferingShare * actual.width() * actual.height()) return {};
    const std::string base = (std::filesystem::current_path() / name).string();
    actual.save(QString::fromStdString(base + "-actual.png"));
    diff.save(QString::fromStdString(base + "-diff.png"));
    return std::to_string(differing) + " pixels differ from " + goldenPath + "; see " + base +
           "-actual.png and -diff.png";
}
