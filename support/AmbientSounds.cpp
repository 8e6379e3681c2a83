/*
 * Plays a location's background sounds from an XML list: looped ones run continuously, the others
 * are repeated after random waits. Loading gathers the entries from two XML layouts and starts
 * playback; after that, regular calls to update trigger entries whose time has come, or silence
 * everything while playing is false. The play state decides whether resume and update act, and
 * each entry carries its sound instance and next start time.
 */
#include "support/AmbientSounds.h"

#include "base/log/Log.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "base/xml/XmlValues.h"
#include "platform/os/Clock.h"
#include "popcap/Sounds.h"
#include "support/ContentPaths.h"
#include "support/ImagesCache.h"
#include "support/ValueParsers.h"

#include <cstdlib>

namespace tarvo::game::gui {

namespace {

LogChannel ambient_log("Game.AmbientSounds", log_bit_info);

math::Vector2<float> parse_vector(const std::string& text) {
    return lib::string_to_vector2f(text, true);
}

// Reads the layout of repeated sound elements under root/sounds. A file that fails to load or
// lacks that node gives an empty list, and an element without fname or looped is skipped while the
// rest are still read.
std::vector<AmbientSoundDesc> read_element_ambient_sounds(const std::string& path) {
    std::vector<AmbientSoundDesc> out;
    popcap::xml::Document doc;
    if (!doc.load(path))
        return out;
    const popcap::xml::NodePtr sounds = doc.find_node("root/sounds");
    if (!sounds)
        return out;
    for (const popcap::xml::NodePtr& child : sounds->children) {
        if (child->name != "sound")
            continue;
        const popcap::xml::Attribute* fname = child->find_attribute("fname");
        const popcap::xml::Attribute* looped = child->find_attribute("looped");
        if (!fname || !looped)
            continue;
        AmbientSoundDesc d;
        d.fname = fname->value.narrow();
        const std::string looped_text = looped->value.narrow();
        // Text other than the two exact words is read as a number: "1" is true, while "yes" and
        // "True" yield 0 and so false.
        d.looped = looped_text == "true"    ? true
                   : looped_text == "false" ? false
                                            : std::atoi(looped_text.c_str()) != 0;
        const popcap::xml::Attribute* interval = child->find_attribute("time_interval");
        // The defaults go through their text form, as a written file would give them.
        d.time_interval = parse_vector(interval ? interval->value.narrow()
                                                : to_string_vector2(math::Vector2<float>(60, 60)));
        const popcap::xml::Attribute* start = child->find_attribute("start_time");
        d.start_time =
            parse_vector(start ? start->value.narrow() : to_string_vector2(d.time_interval));
        out.push_back(d);
    }
    return out;
}

} // namespace

std::string ambient_sound_path(const std::string& fname) {
    return "data/Sound/Game/Amb/" + fname;
}

// Reads the layout of numbered nodes, sound0, sound1 and so on. Without a start_time, the first
// wait uses the same range as the later ones.
std::vector<AmbientSoundDesc> read_numbered_ambient_sounds(const std::string& path) {
    std::vector<AmbientSoundDesc> out;
    popcap::XmlValues values;
    if (!values.load(path))
        return out;
    for (int i = 0;; ++i) {
        const std::string node = "sounds/sound" + std::to_string(i);
        // The first gap ends the list: with sound0, sound1 and sound3 present, sound3 is not read.
        if (!values.exists(node + "/@fname") || !values.exists(node + "/@looped"))
            break;
        AmbientSoundDesc d;
        d.fname = values.get_string(node + "/@fname");
        d.looped = popcap::config_get_bool(values, node + "/@looped", false);
        if (values.exists(node + "/@time_interval"))
            d.time_interval = parse_vector(values.get_string(node + "/@time_interval"));
        d.start_time = values.exists(node + "/@start_time")
                           ? parse_vector(values.get_string(node + "/@start_time"))
                           : d.time_interval;
        out.push_back(d);
    }
    return out;
}

// Tries both layouts on the same file and joins the results, numbered entries first.
std::vector<AmbientSoundDesc> read_ambient_sounds(const std::string& path) {
    std::vector<AmbientSoundDesc> out = read_numbered_ambient_sounds(path);
    for (AmbientSoundDesc& d : read_element_ambient_sounds(path))
        out.push_back(std::move(d));
    return out;
}

void preload_ambient_sounds(lib::ImagesCache& cache, const std::string& path) {
    for (const AmbientSoundDesc& d : read_ambient_sounds(path))
        if (lib::is_content_path_allowed(ambient_sound_path(d.fname)))
            cache.load_sound(ambient_sound_path(d.fname), false, lib::ImagesCache::check_existance);
}

// Seeding from the millisecond clock makes the waits differ from run to run.
AmbientSounds::AmbientSounds(std::function<float()> clock)
    : m_clock(std::move(clock)), m_random_state(os::milliseconds()) {}

float AmbientSounds::random_duration(const math::Vector2<float>& range) {
    m_random_state = m_random_state * 214013u + 2531011u;
    // Draws 0 to 32767, so both ends of the range can occur: for (10, 20), a draw of 0 gives 10
    // and 32767 gives 20.
    const int draw = int((m_random_state >> 16) & 0x7FFF);
    const float r = float(double(draw) / 32767.0);
    return range.x + (range.y - range.x) * r;
}

AmbientSounds::~AmbientSounds() {
    stop_all();
}

void AmbientSounds::load(const std::string& path) {
    const std::vector<AmbientSoundDesc> list = read_ambient_sounds(path);
    // A playing list would ignore the resume below and leave new entries unscheduled.
    if (m_state == ambient_playing) {
        // Must come before the resize, which may drop entries together with the instance numbers
        // needed to stop them.
        stop_all();
        m_state = ambient_silenced;
    }
    m_sounds.resize(list.size());
    // Only the description part is overwritten; resume then sets the instance, and for unlooped
    // entries the next time.
    for (std::size_t i = 0; i < list.size(); ++i)
        static_cast<AmbientSoundDesc&>(m_sounds[i]) = list[i];
    ambient_log.record() << "AmbientSounds::load: " << list.size() << " sounds from " << path
                         << std::endl;
    if (!m_sounds.empty())
        resume();
}

void AmbientSounds::play_sound(AmbientSound& e) {
    const std::string path = ambient_sound_path(e.fname);
    // A path that is not allowed leaves instance 0, which stop_all skips. An unlooped entry is
    // still rescheduled below, so it is not retried on every update.
    e.instance = lib::is_content_path_allowed(path) ? popcap::play_sound(path, e.looped, false) : 0;
    if (!e.looped)
        e.next_time = now() + random_duration(e.time_interval);
}

// Does nothing while already playing, which lets update call it every time without restarting the
// loops.
void AmbientSounds::resume() {
    if (m_state == ambient_playing)
        return;
    m_state = ambient_playing;
    for (AmbientSound& e : m_sounds) {
        if (e.looped) {
            play_sound(e);
        } else {
            e.instance = 0;
            // The first wait is drawn from start_time, later ones from time_interval. Drawing it
            // afresh after a silence keeps overdue sounds from all starting at once.
            e.next_time = now() + random_duration(e.start_time);
        }
    }
}

void AmbientSounds::stop_all() {
    for (AmbientSound& e : m_sounds)
        if (e.instance != 0 && popcap::is_sound_instance_playing(e.instance))
            popcap::release_sound_instance(e.instance);
}

// Silencing happens once, on the change of state; further calls with false return without touching
// the sounds.
void AmbientSounds::update(bool playing) {
    if (playing) {
        resume();
    } else if (m_state != ambient_silenced) {
        m_state = ambient_silenced;
        stop_all();
    }
    if (m_state != ambient_playing)
        return;
    // One reading of the clock serves all entries. After a long pause between calls an entry plays
    // once, not once for each interval missed.
    const float t = now();
    for (AmbientSound& e : m_sounds)
        if (!e.looped && t >= e.next_time)
            play_sound(e);
}

} // namespace tarvo::game::gui
