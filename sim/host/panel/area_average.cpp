#include "panel/area_average.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorlane::sim {

namespace {

// c rounded half away from zero, as std::lround does; c is never negative here.
uint8_t roundedChannel(double c)
{
    const long whole = static_cast<long>(c);
    return static_cast<uint8_t>(c - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole);
}

// What one canvas pixel covers of the image along one axis, when the transform keeps the axes
// apart: it spans [low, low + length) in image pixels and reaches image pixels first up to end,
// pixel k by weights[k - first]. These are the very values the area average computes pixel by
// pixel; whole says that every weight is exactly 1.
struct AxisSpan {
    double low;
    double length;
    int first;
    int end;
    size_t weightsAt; // into the weights of its axis
    bool whole;
};

// The spans of canvas pixels `from` up to `to` along one axis, and their weights, one after the
// other. toImage maps a canvas coordinate to the image's.
struct AxisCover {
    std::vector<AxisSpan> spans;
    std::vector<double> weights;

    AxisCover(int from, int to, int imageSize, const std::function<double(double)>& toImage)
    {
        for (int c = from; c < to; ++c) {
            const double a = toImage(double(c)), b = toImage(c + 1.0);
            const double low = std::min(a, b), high = std::max(a, b);
            // A canvas pixel beyond the image covers none of it: first and end then meet at the edge.
            const int first = std::clamp(static_cast<int>(std::floor(std::max(low, -1.0))), 0, imageSize);
            const int end = std::clamp(static_cast<int>(std::ceil(std::min(high, imageSize + 1.0))), first, imageSize);
            AxisSpan span{low, high - low, first, end, weights.size(), true};
            for (int k = span.first; k < span.end; ++k) {
                weights.push_back(std::min(high, k + 1.0) - std::max(low, double(k)));
                span.whole = span.whole && weights.back() == 1.0;
            }
            spans.push_back(span);
        }
    }
    const double* weightsOf(const AxisSpan& span) const { return weights.data() + span.weightsAt; }
};

// The weighted sums of one canvas pixel's footprint and the weight they cover, image row by image
// row, as the area average takes them.
double weightedSums(const DrawbotImage& image, const AxisCover& columns, const AxisSpan& column, const AxisCover& rows,
                    const AxisSpan& row, double (&sums)[3])
{
    double covered = 0;
    const double* wy = rows.weightsOf(row);
    for (int v = row.first; v < row.end; ++v, ++wy) {
        const double* wx = columns.weightsOf(column);
        for (int u = column.first; u < column.end; ++u, ++wx) {
            const double weight = *wy * *wx;
            if (weight <= 0)
                continue;
            const auto p = image.rgb(u, v);
            for (int i = 0; i < 3; ++i)
                sums[i] += p[i] * weight;
            covered += weight;
        }
    }
    return covered;
}

// Where canvas pixels cover whole image pixels only, every weight is exactly 1 and the weighted
// sums are sums of whole numbers, which integers add exactly and in any order. The image rows under
// a canvas row are summed once, byte by byte in the image's own order, into running totals along
// the row, so that any run of image columns has its sums in one subtraction.
class WholePixelSums {
public:
    WholePixelSums(const DrawbotImage& picture, const AxisCover& columns) : image(picture)
    {
        firstColumn = image.width();
        int endColumn = 0;
        for (const AxisSpan& column : columns.spans) {
            firstColumn = std::min(firstColumn, column.first);
            endColumn = std::max(endColumn, column.end);
        }
        columnSums.resize(static_cast<size_t>(std::max(0, endColumn - firstColumn)) * 3);
        totals.resize(columnSums.size() + 3);
    }

    // Sums the image rows of a canvas row's span, column by column.
    void sumColumns(const AxisSpan& row)
    {
        std::fill(columnSums.begin(), columnSums.end(), 0);
        const size_t from = static_cast<size_t>(firstColumn) * 3;
        for (int v = row.first; v < row.end; ++v) {
            const uint8_t* bytes = image.row(v) + from;
            for (size_t k = 0; k < columnSums.size(); ++k)
                columnSums[k] += bytes[k];
        }
    }

    // Sums the image rows of a canvas row's span, and the running totals along the row.
    void sumRows(const AxisSpan& row)
    {
        sumColumns(row);
        int running[3] = {0, 0, 0}; // kept in registers: a total is never read back from memory
        for (size_t k = 0; k < columnSums.size(); k += 3)
            for (size_t i = 0; i < 3; ++i)
                totals[k + 3 + i] = running[i] += columnSums[k + i];
    }

    // Lays a canvas row, from p on, whose pixels each cover `width` whole image columns of the rows
    // last summed by sumColumns: each gets average[sum], the table for its count of image pixels.
    void layRow(uint8_t* p, const AxisCover& columns, int width, const uint8_t* average) const
    {
        const int red = image.redByte();
        for (const AxisSpan& column : columns.spans) {
            const int* sums = columnSums.data() + static_cast<size_t>(column.first - firstColumn) * 3;
            int rgb[3] = {0, 0, 0};
            for (int k = 0; k < width * 3; k += 3)
                for (int i = 0; i < 3; ++i)
                    rgb[i] += sums[k + i];
            p[0] = average[rgb[red]];
            p[1] = average[rgb[1]];
            p[2] = average[rgb[2 - red]];
            p += 3;
        }
    }

    // Red, green and blue summed over a canvas column's span, in the rows last summed.
    void sumOf(const AxisSpan& column, int (&rgb)[3]) const
    {
        const int* from = totals.data() + static_cast<size_t>(column.first - firstColumn) * 3;
        const int* to = totals.data() + static_cast<size_t>(column.end - firstColumn) * 3;
        const int red = image.redByte();
        rgb[0] = to[red] - from[red];
        rgb[1] = to[1] - from[1];
        rgb[2] = to[2 - red] - from[2 - red];
    }

private:
    const DrawbotImage& image;
    int firstColumn;
    std::vector<int> columnSums; // three to an image column, from firstColumn on
    std::vector<int> totals;     // three to an image column: the sums of the columns before it
};

// What the area average lays onto a canvas pixel that covers count whole image pixels, all of
// them inside the image, at full opacity: the average sum / count rounded half up. The pixel's
// old colour gets weight 0, and the quotient of two whole numbers lies either on a half exactly
// or at least 1 / (2 count) from one, much farther than the division's rounding moves it, so this
// is exactly what the double arithmetic gives. Counts up to kMaxCount (a reduction of up to 8:1 on
// a side) are looked up in a table made for the count at hand.
class WholeAverages {
public:
    static constexpr int kMaxCount = 64;

    const uint8_t* forCount(int count)
    {
        if (count != tableCount) {
            table.resize(static_cast<size_t>(255 * count + 1));
            for (size_t s = 0; s < table.size(); ++s)
                table[s] = static_cast<uint8_t>((2 * static_cast<int>(s) + count) / (2 * count));
            tableCount = count;
        }
        return table.data();
    }

private:
    int tableCount = 0;
    std::vector<uint8_t> table;
};

// The number of image columns every canvas column covers, when each covers that many whole image
// columns and nothing else (an image drawn at an exact fraction of its size); otherwise 0.
int uniformWholeWidth(const AxisCover& columns)
{
    if (columns.spans.empty())
        return 0;
    const int width = columns.spans.front().end - columns.spans.front().first;
    for (const AxisSpan& column : columns.spans)
        if (!column.whole || column.end - column.first != width || column.length != width)
            return 0;
    return width;
}

} // namespace

Sample areaAverage(const DrawbotImage& image, double u0, double u1, double v0, double v1)
{
    Sample s;
    const double footprint = (u1 - u0) * (v1 - v0);
    if (footprint <= 0)
        return s;
    const int x0 = std::max(0, static_cast<int>(std::floor(u0)));
    const int x1 = std::min(image.width(), static_cast<int>(std::ceil(u1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(v0)));
    const int y1 = std::min(image.height(), static_cast<int>(std::ceil(v1)));
    double covered = 0;
    for (int y = y0; y < y1; ++y) {
        const double wy = std::min(v1, y + 1.0) - std::max(v0, double(y));
        for (int x = x0; x < x1; ++x) {
            const double weight = wy * (std::min(u1, x + 1.0) - std::max(u0, double(x)));
            if (weight <= 0)
                continue;
            const auto p = image.rgb(x, y);
            for (int i = 0; i < 3; ++i)
                s.rgb[i] += p[i] * weight;
            covered += weight;
        }
    }
    if (covered <= 0)
        return s;
    for (double& channel : s.rgb)
        channel /= covered;
    s.coverage = std::min(1.0, covered / footprint);
    return s;
}

void blendOnto(uint8_t* p, const Sample& s, double opacity)
{
    const double a = opacity * s.coverage;
    if (a <= 0)
        return;
    for (int i = 0; i < 3; ++i)
        p[i] = roundedChannel(s.rgb[i] * a + p[i] * (1 - a));
}

void layAreaAveragesAxisAligned(RgbPicture& canvas, CanvasRect pixels, const DrawbotImage& image,
                                const std::function<double(double)>& columnToImage,
                                const std::function<double(double)>& rowToImage, double opacity)
{
    const int x0 = pixels.left, x1 = pixels.right, y0 = pixels.top, y1 = pixels.bottom;
    if (x0 >= x1 || y0 >= y1)
        return;
    const AxisCover columns(x0, x1, image.width(), columnToImage);
    const AxisCover rows(y0, y1, image.height(), rowToImage);
    WholePixelSums whole(image, columns);
    WholeAverages averages;
    const bool fullOpacity = opacity == 1.0;
    const int uniformWidth = fullOpacity ? uniformWholeWidth(columns) : 0;

    for (int y = y0; y < y1; ++y) {
        const AxisSpan& row = rows.spans[static_cast<size_t>(y - y0)];
        uint8_t* p = canvas.pixel(x0, y);
        // Where every pixel of the row covers the same count of whole image pixels, each takes its
        // average from the table as below, with no running totals and no per-pixel tests.
        const int uniformCount =
            row.whole && row.length == row.end - row.first ? uniformWidth * (row.end - row.first) : 0;
        if (uniformCount > 0 && uniformCount <= WholeAverages::kMaxCount) {
            whole.sumColumns(row);
            whole.layRow(p, columns, uniformWidth, averages.forCount(uniformCount));
            continue;
        }
        if (row.whole)
            whole.sumRows(row);
        for (auto column = columns.spans.begin(); column != columns.spans.end(); ++column, p += 3) {
            const double footprint = column->length * row.length;
            if (footprint <= 0)
                continue;
            Sample s;
            double covered = 0;
            if (row.whole && column->whole) {
                int sums[3];
                whole.sumOf(*column, sums);
                const int count = (row.end - row.first) * (column->end - column->first);
                if (fullOpacity && count > 0 && count >= footprint && count <= WholeAverages::kMaxCount) {
                    const uint8_t* average = averages.forCount(count);
                    for (int i = 0; i < 3; ++i)
                        p[i] = average[sums[i]];
                    continue;
                }
                for (int i = 0; i < 3; ++i)
                    s.rgb[i] = sums[i];
                covered = count;
            } else {
                covered = weightedSums(image, columns, *column, rows, row, s.rgb);
            }
            if (covered <= 0)
                continue;
            for (double& channel : s.rgb)
                channel /= covered;
            s.coverage = std::min(1.0, covered / footprint);
            blendOnto(p, s, opacity);
        }
    }
}

} // namespace vorlane::sim
