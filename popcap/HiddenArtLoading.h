#pragma once
// The hidden-art loading drawer: frame animations from the skin node "menu/HiddenArtLoading",
// each with its own start time, appear effect (a fade in, or a reveal from left to right that
// ends with the minimum loading time), play time, fade out and end behaviour, over a black
// screen with the two-font progress text. The phases follow the drawer's own clock only;
// the loading progress moves nothing but the percentage.
#include "base/util/Timer.h"
#include "platform/sexy/graphics/Point.h"
#include "platform/sexy/graphics/Rect.h"
#include "popcap/CommonLoadingScreen.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Sexy {
class Font;
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::game::gui {

class HiddenArtLoading : public LoadingProgressDrawer {
public:
    // What an entry needs of its frame animation (an animation spot with its image set).
    class Spot {
    public:
        virtual ~Spot() = default;
        virtual void set_play_time(float seconds) = 0;
        virtual void set_position(const Sexy::Point& position) = 0;
        virtual Sexy::Point position() const = 0;
        virtual void set_loop(bool looped) = 0;
        virtual bool is_looped() const = 0;
        // From the first frame.
        virtual void play() = 0;
        virtual bool is_playing() const = 0;
        virtual void update(float dt) = 0;
        virtual void draw(Sexy::Graphics* g) = 0;
        virtual int frame_count() const = 0;
        virtual Sexy::Image* image() const = 0;
        // A frame's source rectangle on the image and its offset inside the full frame.
        virtual Sexy::Rect frame_source(int frame) const = 0;
        virtual Sexy::Point frame_offset(int frame) const = 0;
    };

    // The skin lookups of the drawer (main skin, language texts, common skin's groups).
    class Skin {
    public:
        virtual ~Skin() = default;
        virtual bool value_exists(const std::string& node, const std::string& attribute) = 0;
        // The required values raise the skin's read error when missing.
        virtual int int_value(const std::string& node, const std::string& attribute) = 0;
        virtual float float_value(const std::string& node, const std::string& attribute) = 0;
        virtual bool bool_value(const std::string& node, const std::string& attribute,
                                bool fallback) = 0;
        virtual std::string string_value(const std::string& node, const std::string& attribute,
                                         const std::string& fallback) = 0;
        virtual Sexy::Point position(const std::string& node) = 0;
        // The entry's spot with its image: the node's language text drawn in the font of
        // node + "/font" and the node's "color" when the text exists, else the image file,
        // both kept in the drawer's cache, with "num_rows" applied. Null without an image.
        virtual boost::shared_ptr<Spot> make_spot(const std::string& node,
                                                  const std::string& file) = 0;
        virtual Sexy::Font* find_font(const std::string& name) = 0;
        virtual std::wstring text(const std::string& key) = 0;
        virtual std::wstring text_with_values(const std::string& key,
                                              const std::map<std::string, std::string>& v) = 0;
        virtual void load_resources(const std::string& group) = 0;
        virtual void release_resources(const std::string& group) = 0;
    };

    enum AppearType : int { appear_none = 0, appear_by_alpha = 1, appear_left_to_right = 2 };
    enum PlayType : int { play_fixed = 0, play_while_loading = 1 };

    struct AnimationEntry {
        int appear_type = appear_none;
        int play_type = play_fixed;
        boost::shared_ptr<Spot> spot;
        int level = 0;
        float start_time = 0.0f;
        float appear_time = 0.0f;
        float alpha_dec_time = 0.0f;
        bool hide_at_end = true;
        bool started = false;
        float play_time = 0.0f;
    };

    // The skin must outlive the drawer.
    HiddenArtLoading(const std::string& skin_path, Skin* skin);
    // Releases the resource group "HiddenArtLoading".
    ~HiddenArtLoading() override;

    void set_progress(float progress) override;
    void set_loading_time_min(float seconds);
    bool is_min_time_elapsed() const override { return m_min_time_elapsed; }
    void draw(Sexy::Graphics* g) override;

    float loading_time_min() const { return m_loading_time_min; }
    float time_fraction() const { return m_time_fraction; }
    int text_split_x() const { return m_text_split_x; }
    const std::vector<AnimationEntry>& entries() const { return m_entries; }

private:
    float default_loading_time_min() const;
    bool has_left_to_right() const;
    std::uint64_t elapsed_ms() const;
    void draw_frame(Sexy::Graphics* g, const Spot& spot, int frame, int alpha) const;
    void draw_entry(Sexy::Graphics* g, AnimationEntry& entry, float t, int x_start, int x_max,
                    int* split);

    std::string m_skin_path;
    Skin* m_skin;
    std::vector<AnimationEntry> m_entries;
    float m_loading_time_min = 0.0f;
    bool m_min_time_elapsed = false;
    float m_time_fraction = 0.0f;
    float m_progress = 0.0f;
    int m_text_split_x = -1;
    Timer m_stopwatch;
    bool m_first_draw = true;
    std::uint64_t m_last_draw_ms = 0;
};

} // namespace tarvo::game::gui
