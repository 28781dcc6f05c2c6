#include "BuilderLayout.h"

namespace {

constexpr int TileSize = 300;
constexpr int CaptionTop = 480;

// The bond tiles stand in four columns (vertical, horizontal, falling, rising) and three
// rows (single, double, triple); `tileAt[row][column]` is the tile index there.
constexpr int BondTileAt[3][4] = {{6, 5, 11, 12}, {8, 7, 10, 9}, {14, 13, 16, 15}};
constexpr int BondRowTops[3] = {720, 1200, 1680};

// Atom and delete tiles, left to right: chlorine, hydrogen, carbon, oxygen, delete,
// nitrogen, sulfur, atom 1 to atom 4.
constexpr int AtomTiles[11] = {1, 3, 0, 2, 4, 17, 18, 19, 20, 21, 22};
constexpr int AtomRowTop = 960;

std::array<QRect, 23> paletteTiles(const std::array<int, 11> &atomLefts, int firstBondColumn)
{
    std::array<QRect, 23> tiles;
    for (int i = 0; i < 11; ++i)
        tiles[AtomTiles[i]] = QRect(atomLefts[i], AtomRowTop, TileSize, TileSize);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            tiles[BondTileAt[row][column]] =
                QRect(firstBondColumn + 480 * column, BondRowTops[row], TileSize, TileSize);
    return tiles;
}

BuilderLayout makeBeginner()
{
    BuilderLayout l;
    l.caption = QStringLiteral("Tessaran");
    l.heading = QStringLiteral("TESSARAN");
    l.showAnswerCaption = QStringLiteral("SHOW ANSWER");
    l.Label5 = {4080, 0, 5295, 495};
    l.Label1 = {QRect(480, CaptionTop, 1005, 300), QRect(1560, CaptionTop, 1005, 300),
                QRect(2520, CaptionTop, 1005, 300), QRect(3480, CaptionTop, 1005, 300)};
    l.Label4 = {4560, CaptionTop, 1095, 255};
    l.Label2 = {QRect(5880, CaptionTop, 1095, 255),  QRect(7080, CaptionTop, 1095, 255),
                QRect(8280, CaptionTop, 1095, 255),  QRect(9360, CaptionTop, 1095, 255),
                QRect(10560, CaptionTop, 1095, 255), QRect(11640, CaptionTop, 1095, 255)};
    l.Label3 = {13200, CaptionTop, 1455, 255};
    l.Command6 = {2040, 2280, 1335, 615};
    l.Command7 = {3480, 2280, 1335, 615};
    l.Command1 = {4920, 2280, 1335, 615};
    l.Command2 = {8640, 2280, 1575, 615};
    l.Command3 = {11400, 2280, 1455, 615};
    l.Label6 = {3000, 3000, 2535, 885};
    l.Picture3 = {8040, 3120, 5775, 6255};
    l.answerBackground = Qt::white;
    l.Picture2 =
        paletteTiles({840, 1800, 2880, 3840, 5040, 6360, 7560, 8760, 9840, 11040, 12120}, 13080);
    return l;
}

BuilderLayout makeAdvanced()
{
    BuilderLayout l;
    l.caption = QStringLiteral("Advanced Models");
    l.heading = QStringLiteral("ADVANCED TESSARAN");
    l.showAnswerCaption = QStringLiteral("SHOW ANSWER   ");
    l.Label5 = {3960, 0, 5295, 495};
    l.Label1 = {QRect(480, CaptionTop, 1005, 300), QRect(1440, CaptionTop, 1005, 300),
                QRect(2400, CaptionTop, 1005, 300), QRect(3360, CaptionTop, 1005, 300)};
    l.Label4 = {4440, CaptionTop, 1095, 255};
    l.Label2 = {QRect(5760, CaptionTop, 1095, 255),  QRect(6960, CaptionTop, 1095, 255),
                QRect(8160, CaptionTop, 1095, 255),  QRect(9240, CaptionTop, 1095, 255),
                QRect(10440, CaptionTop, 1095, 255), QRect(11520, CaptionTop, 1095, 255)};
    l.Label3 = {13080, CaptionTop, 1455, 255};
    l.Command6 = {1920, 2280, 1335, 615};
    l.Command7 = {3360, 2280, 1335, 615};
    l.Command1 = {4800, 2280, 1335, 615};
    l.Command2 = {8520, 2280, 1575, 615};
    l.Command3 = {10800, 2280, 1455, 615};
    l.Label6 = {2880, 3000, 2535, 885};
    l.Picture3 = {7920, 4080, 5775, 5775};
    l.Picture2 =
        paletteTiles({720, 1680, 2760, 3720, 4920, 6240, 7440, 8640, 9720, 10920, 12000}, 12960);
    return l;
}

} // namespace

const BuilderLayout &BuilderLayout::beginner()
{
    static const BuilderLayout layout = makeBeginner();
    return layout;
}

const BuilderLayout &BuilderLayout::advanced()
{
    static const BuilderLayout layout = makeAdvanced();
    return layout;
}
