/*
 * Encodes interleaved float samples into an in-memory Ogg Vorbis stream with libvorbisenc in VBR
 * mode, and writes that stream to a file. EncodeOggVorbis puts the three header packets on pages
 * of their own, then feeds the audio in 4096-frame chunks, passing each finished block through the
 * bitrate manager into packets and each packet into pages appended to out. WriteOggVorbisFile
 * encodes at SynthRate and writes the whole buffer at once.
 */
#include "assetgen/music_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace {

void AppendPage(std::vector<unsigned char>& out, const ogg_page& page)
{
    // The header followed by the body is the page exactly as it is stored in an Ogg file.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool EncodeOggVorbis(std::vector<unsigned char>& out, const Signal& samples, int channels, int rate,
                     float quality, int serial)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // A channel, rate and quality combination the encoder rejects ends here with out untouched.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing puts the headers on pages of their own, so the first audio packet starts on a fresh
    // page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        AppendPage(out, page);
    }

    // A trailing incomplete frame is dropped: 9 stereo samples give 4 frames.
    const long frames = static_cast<long>(samples.size() / channels);
    const long chunk = 4096;
    bool done = false;
    // Once all frames are in, count becomes 0 and vorbis_analysis_wrote(0) marks end of input, so
    // the encoder can emit its last packet with the end-of-stream flag.
    for (long at = 0; !done;) {
        long count = std::min(chunk, frames - at);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; i++) {
                for (int c = 0; c < channels; c++) {
                    // Deinterleaves: frame at+i, channel c goes to that channel's own buffer.
                    buffer[c][i] = samples[(at + i) * channels + c];
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                    // The loop ends only after the end-of-stream page has been appended.
                    if (ogg_page_eos(&page) != 0) {
                        done = true;
                    }
                }
            }
        }
        // If the end-of-stream page has not come out through pageout, flushing writes what is left
        // and stops the loop.
        if (count <= 0 && !done) {
            while (ogg_stream_flush(&stream, &page) != 0) {
                AppendPage(out, page);
            }
            done = true;
        }
    }
    // Cleared in the reverse order of initialisation.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

bool WriteOggVorbisFile(const std::string& path, const Signal& samples, int channels, float quality, int serial)
{
    std::vector<unsigned char> bytes;
    if (!EncodeOggVorbis(bytes, samples, channels, SynthRate, quality, serial)) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // The file is closed even after a short write; a short write or a failed close gives false.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}
