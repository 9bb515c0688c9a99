#include "platform/audio/SynthesizedSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Platform
{
namespace
{

constexpr std::array<std::string_view, 8> kKeys = {
    SoundKeys::kClick,     SoundKeys::kCoins, SoundKeys::kPurchase, SoundKeys::kLevelUp,
    SoundKeys::kChestOpen, SoundKeys::kTip,   SoundKeys::kError,    SoundKeys::kMusic,
};

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kMinSampleRate = 8000;

// Equal-tempered pitch, semitones from A4 (440 Hz).
double Note(int _semitonesFromA4)
{
    return 440.0 * std::pow(2.0, _semitonesFromA4 / 12.0);
}

// Samples are mixed into one buffer: each voice adds a tone from its start time.
class Buffer
{
public:
    Buffer(int _rate, double _seconds)
        : m_Rate(_rate), m_Samples(static_cast<std::size_t>(std::lround(_seconds * _rate)), 0.0f)
    {
    }

    int rate() const { return m_Rate; }

    // A tone of `_harmonics` (relative amplitudes of 1×, 2×, 3× … the frequency), with a linear attack and
    // an exponential decay of time constant `_decay` seconds, cut off with a short fade at its end.
    void AddTone(double _start, double _length, double _frequency, float _amplitude, double _attack,
                 double _decay, std::initializer_list<float> _harmonics = {1.0f})
    {
        AddVoice(_start, _length, _amplitude, _attack, _decay,
                 [&](double _t)
                 {
                     double value = 0.0;
                     int multiple = 1;
                     for (const float harmonic : _harmonics)
                         value += harmonic * std::sin(kTwoPi * _frequency * multiple++ * _t);
                     return value;
                 });
    }

    // A tone whose frequency glides linearly from `_from` to `_to` Hz.
    void AddGlide(double _start, double _length, double _from, double _to, float _amplitude, double _decay)
    {
        AddVoice(_start, _length, _amplitude, 0.004, _decay,
                 [&](double _t)
                 { return std::sin(kTwoPi * (_from * _t + (_to - _from) * _t * _t / (2 * _length))); });
    }

    // Noise from a fixed generator, smoothed by a one-pole low-pass of `_smoothing` (0 = none, near 1 =
    // dull).
    void AddNoise(double _start, double _length, float _amplitude, double _decay, double _smoothing)
    {
        std::uint32_t state = 0x2545F491u;
        double filtered = 0.0;
        AddVoice(_start, _length, _amplitude, 0.002, _decay,
                 [&](double)
                 {
                     state = state * 1664525u + 1013904223u; // the same noise every time
                     const double white = (state >> 8) / double(1u << 24) * 2.0 - 1.0;
                     filtered = _smoothing * filtered + (1.0 - _smoothing) * white;
                     return filtered * 2.0;
                 });
    }

    // [-1, 1], softly limited.
    std::vector<float> Finish()
    {
        for (float& sample : m_Samples)
            sample = std::clamp(static_cast<float>(std::tanh(sample)), -1.0f, 1.0f);
        return std::move(m_Samples);
    }

private:
    template <class Wave>
    void AddVoice(double _start, double _length, float _amplitude, double _attack, double _decay,
                  Wave&& _wave)
    {
        constexpr double kEndFade = 0.005;
        const auto first = static_cast<std::size_t>(std::lround(_start * m_Rate));
        const auto count = static_cast<std::size_t>(std::lround(_length * m_Rate));
        for (std::size_t i = 0; i < count && first + i < m_Samples.size(); ++i)
        {
            const double t = static_cast<double>(i) / m_Rate;
            double envelope = _attack > 0.0 ? std::min(1.0, t / _attack) : 1.0;
            envelope *= std::exp(-t / _decay);
            envelope *= std::min(1.0, (_length - t) / kEndFade);
            m_Samples[first + i] += static_cast<float>(_amplitude * envelope * _wave(t));
        }
    }

    int m_Rate;
    std::vector<float> m_Samples;
};

std::vector<float> Click(int _rate)
{
    Buffer buffer(_rate, 0.04);
    buffer.AddTone(0.0, 0.04, 1760.0, 0.45f, 0.001, 0.008, {1.0f, 0.3f});
    buffer.AddNoise(0.0, 0.01, 0.12f, 0.003, 0.3);
    return buffer.Finish();
}

// Two bright pings, as a coin landing in the bar.
std::vector<float> Coins(int _rate)
{
    Buffer buffer(_rate, 0.26);
    buffer.AddTone(0.0, 0.07, Note(26), 0.3f, 0.002, 0.03, {1.0f, 0.25f}); // B6
    buffer.AddTone(0.06, 0.2, Note(31), 0.3f, 0.002, 0.07, {1.0f, 0.25f}); // E7
    return buffer.Finish();
}

// A quick rising major triad with a bell on top.
std::vector<float> Purchase(int _rate)
{
    Buffer buffer(_rate, 0.5);
    const int notes[] = {15, 19, 22}; // C6 E6 G6
    for (int i = 0; i < 3; ++i)
        buffer.AddTone(i * 0.06, 0.2, Note(notes[i]), 0.25f, 0.003, 0.08, {1.0f, 0.2f});
    buffer.AddTone(0.18, 0.32, Note(27), 0.2f, 0.003, 0.12, {1.0f, 0.0f, 0.1f}); // C7
    return buffer.Finish();
}

// An arpeggio up an octave, the top note held.
std::vector<float> LevelUp(int _rate)
{
    Buffer buffer(_rate, 0.9);
    const int notes[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
    {
        const bool last = i == 3;
        buffer.AddTone(i * 0.09, last ? 0.54 : 0.18, Note(notes[i]), 0.25f, 0.005, last ? 0.25 : 0.1,
                       {1.0f, 0.0f, 0.11f, 0.0f, 0.04f});
    }
    buffer.AddTone(0.27, 0.6, Note(10), 0.12f, 0.02, 0.25); // G5 under the top note
    return buffer.Finish();
}

// A dull thump of the lid, then a glittering sweep up.
std::vector<float> ChestOpen(int _rate)
{
    Buffer buffer(_rate, 0.7);
    buffer.AddNoise(0.0, 0.12, 0.5f, 0.04, 0.92);
    buffer.AddTone(0.0, 0.12, 110.0, 0.35f, 0.002, 0.04);
    buffer.AddGlide(0.1, 0.3, 600.0, 1800.0, 0.18f, 0.2);
    buffer.AddTone(0.35, 0.35, Note(24), 0.15f, 0.003, 0.1, {1.0f, 0.0f, 0.2f}); // A6
    return buffer.Finish();
}

// One small bell.
std::vector<float> Tip(int _rate)
{
    Buffer buffer(_rate, 0.4);
    buffer.AddTone(0.0, 0.4, Note(19), 0.3f, 0.002, 0.11); // E6
    buffer.AddTone(0.0, 0.25, Note(19) * 2.76, 0.08f, 0.002, 0.05);
    return buffer.Finish();
}

// Two low buzzing notes, the second lower.
std::vector<float> Error(int _rate)
{
    Buffer buffer(_rate, 0.3);
    const std::initializer_list<float> buzz = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f};
    buffer.AddTone(0.0, 0.12, 196.0, 0.28f, 0.004, 1.0, buzz);
    buffer.AddTone(0.15, 0.15, 165.0, 0.28f, 0.004, 1.0, buzz);
    return buffer.Finish();
}

// Four bars at 80 beats a minute over I–vi–IV–V in C: soft pad chords that swell and fade within their bar
// (so the loop joins silently) and a plucked pentatonic melody.
std::vector<float> Music(int _rate)
{
    constexpr double kBeat = 0.75;
    constexpr int kBeatsPerBar = 4;
    constexpr double kBar = kBeat * kBeatsPerBar;
    const std::array<std::array<int, 4>, 4> chords = {{
        {-9, -5, -2, 2},    // C4 E4 G4 B4
        {-12, -9, -5, -2},  // A3 C4 E4 G4
        {-16, -12, -9, -5}, // F3 A3 C4 E4
        {-14, -10, -7, -4}, // G3 B3 D4 F4
    }};
    const std::array<int, 4> roots = {-21, -24, -28, -26}; // C3 A2 F2 G2
    // Eighth notes of the melody per bar; 99 is a rest.
    constexpr int kRest = 99;
    const std::array<std::array<int, 8>, 4> melody = {{
        {7, kRest, 10, kRest, 12, 10, 7, kRest},
        {3, kRest, 7, kRest, 5, kRest, 3, kRest},
        {0, kRest, 3, 5, 7, kRest, 5, kRest},
        {2, kRest, 5, kRest, 7, 10, kRest, kRest},
    }};
    Buffer buffer(_rate, kBar * 4);
    for (std::size_t bar = 0; bar < 4; ++bar)
    {
        const double start = bar * kBar;
        for (const int note : chords[bar])
            buffer.AddTone(start, kBar, Note(note), 0.045f, 0.6, 2.0, {1.0f, 0.15f});
        buffer.AddTone(start, kBar, Note(roots[bar]), 0.09f, 0.05, 1.4, {1.0f, 0.3f});
        for (std::size_t step = 0; step < melody[bar].size(); ++step)
            if (melody[bar][step] != kRest)
                buffer.AddTone(start + step * kBeat / 2, kBeat, Note(melody[bar][step]), 0.09f, 0.008, 0.25,
                               {1.0f, 0.2f, 0.05f});
    }
    return buffer.Finish();
}

} // namespace

std::span<const std::string_view> SynthesizedSounds::Keys()
{
    return kKeys;
}

std::vector<float> SynthesizedSounds::Render(std::string_view _key, int _sampleRate)
{
    if (_sampleRate < kMinSampleRate)
        return {};
    using Maker = std::vector<float> (*)(int);
    constexpr std::array<Maker, kKeys.size()> kMakers = {&Click,     &Coins, &Purchase, &LevelUp,
                                                         &ChestOpen, &Tip,   &Error,    &Music};
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == _key)
            return kMakers[i](_sampleRate);
    return {};
}

} // namespace Platform
