// Writes a small Ogg Vorbis file for the decoder tests: a 440 Hz tone, stereo, 22050 Hz, half a
// second. A program of its own: libvorbis and Tremor export the same names, so the encoder never
// shares a program with the decoder.
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out)
        return 1;
    // 22050 / 2 gives 11025 frames, half a second.
    const int rate = 22050, frames = rate / 2;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, rate, 0.1f) != 0)
        return 1;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);
    ogg_packet header, comments, codebooks;
    // A Vorbis stream must open with these three packets in this order, before any audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // Flushing forces the headers out even though their pages are not full, so that the audio
    // starts on a fresh page, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&os, &page)) {
        std::fwrite(page.header, 1, page.header_len, out);
        std::fwrite(page.body, 1, page.body_len, out);
    }
    float** buffer = vorbis_analysis_buffer(&vd, frames);
    for (int i = 0; i < frames; ++i)
        buffer[0][i] = buffer[1][i] = 0.5f * std::sin(2.0 * M_PI * 440.0 * i / rate);
    vorbis_analysis_wrote(&vd, frames);
    // Zero frames mark the end of the input; without this the encoder would keep waiting for more
    // and the last blocks would not come out.
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        // No packet is taken here because the bitrate manager below hands the packets out.
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &packet)) {
            ogg_stream_packetin(&os, &packet);
            while (ogg_stream_pageout(&os, &page)) {
                std::fwrite(page.header, 1, page.header_len, out);
                std::fwrite(page.body, 1, page.body_len, out);
            }
        }
    }
    // Writes whatever pageout was still holding back for a fuller page.
    while (ogg_stream_flush(&os, &page)) {
        std::fwrite(page.header, 1, page.header_len, out);
        std::fwrite(page.body, 1, page.body_len, out);
    }
    // The block and the encoder state refer to vi, so vi is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes out the last buffered bytes, so a failure here counts as a failure of the
    // program.
    return std::fclose(out) == 0 ? 0 : 1;
}
