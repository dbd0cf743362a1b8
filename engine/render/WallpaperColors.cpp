/*
 * Reduces a picture to one to three distinct colours. FromImage samples it on a grid into a coarse
 * histogram, cuts the filled bins into at most MAX_BOXES boxes, and turns each box into a
 * candidate with its mean colour, share and score. Candidates are then taken best first, leaving
 * out those too close to one already taken or covering too little. Matches uses the same distance
 * measure, so two results are compared on the scale that kept their colours apart.
 */
#include "engine/render/WallpaperColors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/Image.h"

namespace engine {
namespace {

// A few thousand samples tell the colours of a frame as well as every pixel does.
constexpr long SAMPLE_TARGET = 112 * 112;
// Also bounds the comparison of every candidate with every other to 16 x 16.
constexpr int MAX_BOXES = 16;
constexpr int BITS = 5;  // per channel in the histogram

// Sorting and cutting use the coarse key; the sums keep the full 8-bit values, so a mean is not
// rounded to the histogram's steps.
struct Bin {
    std::array<int, 3> key{};       // the 5-bit channel values
    std::array<double, 3> sum{};    // of the 8-bit channel values
    long count = 0;
};

struct Box {
    std::vector<Bin> bins;
    long Population() const {
        long n = 0;
        for (const Bin& b : bins) n += b.count;
        return n;
    }
    // The channel with the widest range and that range.
    std::pair<int, int> Widest() const {
        // Ties keep the earlier channel, as only a wider range replaces it.
        int best = 0, range = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (const Bin& b : bins) {
                lo = std::min(lo, b.key[static_cast<size_t>(c)]);
                hi = std::max(hi, b.key[static_cast<size_t>(c)]);
            }
            if (hi - lo > range) {
                range = hi - lo;
                best = c;
            }
        }
        return {best, range};
    }
    Color Mean() const {
        std::array<double, 3> s{};
        long n = 0;
        for (const Bin& b : bins) {
            for (size_t c = 0; c < 3; ++c) s[c] += b.sum[c];
            n += b.count;
        }
        // One division does both the averaging and the scaling to 0..1; the floor of 1 avoids
        // dividing by zero for an empty box.
        const double d = 255.0 * static_cast<double>(std::max(1L, n));
        return Color(static_cast<float>(s[0] / d), static_cast<float>(s[1] / d), static_cast<float>(s[2] / d), 1.0f);
    }
};

float Distance(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

// 0 for any grey, 1 for a pure red.
float Chroma(const Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

}  // namespace

std::optional<WallpaperColors> WallpaperColors::FromImage(const Image& image) {
    if (image.Empty()) return std::nullopt;
    const long area = static_cast<long>(image.Width()) * image.Height();
    // For 1920 x 1080 the root is about 12.9, cut to 12, which gives 160 x 90 = 14400 samples.
    // Small pictures use step 1, every pixel.
    const int step = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(area) / SAMPLE_TARGET)));

    std::vector<Bin> histogram(size_t{1} << (3 * BITS));
    for (int y = step / 2; y < image.Height(); y += step) {
        for (int x = step / 2; x < image.Width(); x += step) {
            const Image::Rgba p = image.Pixel(x, y);
            const std::array<int, 3> k{p.r >> (8 - BITS), p.g >> (8 - BITS), p.b >> (8 - BITS)};
            // The three 5-bit values form a 15-bit index into 32768 bins: a red of 200 becomes 25
            // and fills the top five bits.
            Bin& bin = histogram[static_cast<size_t>((k[0] << (2 * BITS)) | (k[1] << BITS) | k[2])];
            bin.key = k;
            bin.sum[0] += p.r;
            bin.sum[1] += p.g;
            bin.sum[2] += p.b;
            ++bin.count;
        }
    }
    Box all;
    for (const Bin& b : histogram)
        if (b.count > 0) all.bins.push_back(b);
    const long total = all.Population();
    // A picture no wider or no higher than step / 2 has no sample, and the shares below divide by
    // total.
    if (total == 0) return std::nullopt;

    // Median cut: split the box that holds the most samples over the widest range at its median.
    std::vector<Box> boxes{all};
    while (static_cast<int>(boxes.size()) < MAX_BOXES) {
        size_t pick = boxes.size();
        double bestWeight = 0.0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const auto range = boxes[i].Widest().second;
            // 900 samples over a range of 2 weigh 1800 and lose to 300 over a range of 10, which
            // weigh 3000.
            const double weight = static_cast<double>(boxes[i].Population()) * range;
            if (boxes[i].bins.size() > 1 && range > 0 && weight > bestWeight) {
                bestWeight = weight;
                pick = i;
            }
        }
        // No box has two bins left to part, so a picture of few colours ends with fewer boxes.
        if (pick == boxes.size()) break;
        Box& box = boxes[pick];
        const size_t channel = static_cast<size_t>(box.Widest().first);
        std::sort(box.bins.begin(), box.bins.end(),
                  [channel](const Bin& a, const Bin& b) { return a.key[channel] < b.key[channel]; });
        const long half = box.Population() / 2;
        long seen = 0;
        size_t cut = 1;
        for (; cut < box.bins.size(); ++cut) {
            seen += box.bins[cut - 1].count;
            if (seen >= half) break;
        }
        // Both halves must keep a bin. Counts 1, 1, 5 have half = 3, and the loop runs out at cut
        // = 3; the clamp to 2 leaves the large bin for the upper box.
        cut = std::clamp(cut, size_t{1}, box.bins.size() - 1);
        Box upper;
        upper.bins.assign(box.bins.begin() + static_cast<std::ptrdiff_t>(cut), box.bins.end());
        box.bins.resize(cut);
        // Comes last because growing the vector can invalidate the box reference.
        boxes.push_back(std::move(upper));
    }

    struct Candidate {
        Color color;
        double score;
        double share;
        double cover = 0;  // the share of the boxes within MIN_DISTANCE of it, itself included
    };
    std::vector<Candidate> candidates;
    for (const Box& b : boxes) {
        const Color c = b.Mean();
        const double share = static_cast<double>(b.Population()) / static_cast<double>(total);
        // Full chroma counts twice as much as grey: a grey share of 0.6 scores 0.3, a pure red
        // share of 0.35 scores 0.35.
        candidates.push_back({c, share * (0.5 + 0.5 * Chroma(c)), share});
    }
    for (Candidate& c : candidates)
        for (const Candidate& other : candidates)
            if (Distance(c.color, other.color) < MIN_DISTANCE) c.cover += other.share;
    // Stable, so equal scores keep their box order and the same picture gives the same result.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });

    // Boxes of one colour split by shading merge back: a chosen colour stands for those near it.
    std::vector<Color> chosen;
    for (const Candidate& c : candidates) {
        // The blend along an edge, a few pixels of a picture, is not one of its colours.
        if (!chosen.empty() && c.cover < MIN_SHARE) continue;
        bool distinct = true;
        for (const Color& k : chosen) distinct = distinct && Distance(k, c.color) >= MIN_DISTANCE;
        if (distinct) chosen.push_back(c.color);
        if (chosen.size() == 3) break;
    }
    WallpaperColors result;
    result.primary = chosen[0];
    if (chosen.size() > 1) result.secondary = chosen[1];
    if (chosen.size() > 2) result.tertiary = chosen[2];
    return result;
}

std::vector<std::string> WallpaperColors::Texts() const {
    // Seven characters are the # and six digits; anything ToHex adds after them is dropped.
    std::vector<std::string> texts{primary.ToHex().substr(0, 7)};
    for (const std::optional<Color>& c : {secondary, tertiary})
        if (c) texts.push_back(c->ToHex().substr(0, 7));
    return texts;
}

bool WallpaperColors::Matches(const WallpaperColors& other) const {
    auto near = [](const std::optional<Color>& a, const std::optional<Color>& b) {
        // Both missing is a match, one missing is not. Colours are compared slot by slot, so the
        // same two in swapped places do not match.
        return a.has_value() == b.has_value() && (!a || Distance(*a, *b) < MIN_DISTANCE / 2);
    };
    return near(primary, other.primary) && near(secondary, other.secondary) && near(tertiary, other.tertiary);
}

}  // namespace engine
