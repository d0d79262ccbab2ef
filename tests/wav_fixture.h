/*
 * A file is put together from the inside out: format fields and samples become bodies, chunk()
 * sets a tag and a length before each body, and riff() wraps the joined chunks. le16() and le32()
 * write the numbers low byte first, as WAV needs.
 */
#pragma once

// Builds small WAV files in memory for tests of the decoder and the player.

#include <QByteArray>
#include <QtEndian>

#include <cmath>
#include <cstdint>

namespace wavfixture {

inline QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

inline QByteArray chunk(const char* tag, const QByteArray& body)
{
    // The length counts the body alone. An odd body, say 3 bytes, is followed by a zero byte that
    // is not counted.
    QByteArray c = QByteArray(tag, 4) + le32(quint32(body.size())) + body;
    if (body.size() % 2)
        c += '\0';
    return c;
}

inline QByteArray fmtBody(int tag, int channels, int rate, int bits, int extra = -1)
{
    const int blockAlign = channels * bits / 8;
    QByteArray b = le16(tag) + le16(channels) + le32(quint32(rate)) + le32(quint32(rate * blockAlign)) +
        le16(blockAlign) + le16(bits);
    // With extra at -1 the body stays 16 bytes long; from 0 up it gains a two-byte field.
    if (extra >= 0)
        b += le16(extra);
    return b;
}

inline QByteArray riff(const QByteArray& chunks)
{
    // The 4 counts the WAVE tag.
    return QByteArray("RIFF") + le32(quint32(4 + chunks.size())) + QByteArray("WAVE") + chunks;
}

// A 440 Hz tone as 16-bit samples, interleaved over the channels.
inline QByteArray tone16(int channels, int rate, double seconds)
{
    QByteArray data;
    const int frames = int(rate * seconds);
    for (int i = 0; i < frames; ++i) {
        const int v = int(std::lround(10000 * std::sin(2 * M_PI * 440.0 * i / rate)));
        for (int c = 0; c < channels; ++c)
            data += le16(v);
    }
    return data;
}

// A plain 16-bit PCM file.
inline QByteArray pcm16(int channels, int rate, double seconds)
{
    return riff(chunk("fmt ", fmtBody(1, channels, rate, 16)) + chunk("data", tone16(channels, rate, seconds)));
}

}  // namespace wavfixture
