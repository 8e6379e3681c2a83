#include "support/UniversalDrawer.h"

#include "animation/AnimationRender.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tarvo::game::gui {

UniversalDrawer::UniversalDrawer() = default;
UniversalDrawer::~UniversalDrawer() = default;

bool UniversalDrawer::load(const std::string& path, lib::ImagesCache* cache, bool report) {
    popcap::Skin* skin = popcap::skin();
    m_image = cache ? cache->load_image(path) : skin ? skin->shared_image(path) : nullptr;
    m_a3d.reset();
    if (!m_image) {
        boost::shared_ptr<popcap::a3d::Animation> animation = cache  ? cache->load_a3d(path)
                                                              : skin ? skin->get_a3d_animation(path)
                                                                     : nullptr;
        if (!animation && !cache && skin)
            animation = skin->get_a3d_animation(path + ".a3d");
        if (animation) {
            m_a3d = boost::make_shared<popcap::a3d::AnimationRender>();
            m_a3d->set_animation(animation);
            m_a3d->set_position(m_position);
            set_color(m_color);
        }
    }
    if (report && !m_image && !m_a3d)
        log_error_channel.record() << "EXPECT: UniversalDrawer \xed\xe5 \xf1\xec\xee\xe3 "
                                      "\xe7\xe0\xe3\xf0\xf3\xe7\xe8\xf2\xfc \xed\xe8 m_a3d, "
                                      "\xed\xe8 m_image \xef\xee \xef\xf3\xf2\xe8 = \""
                                   << path << "\"" << std::endl;
    return bool(m_image) != bool(m_a3d);
}

void UniversalDrawer::set_position(const math::Point2<float>& position) {
    m_position = position;
    if (m_a3d)
        m_a3d->set_position(position);
}

void UniversalDrawer::set_color(const Sexy::Color& color) {
    m_color = color;
    if (m_a3d)
        m_a3d->set_color(color.m_red, color.m_green, color.m_blue, color.m_alpha);
}

void UniversalDrawer::start() {
    m_started = true;
    if (m_a3d)
        m_a3d->set_time(0);
}

bool UniversalDrawer::is_playing() const {
    if (!m_started)
        return false;
    if (m_a3d)
        return m_a3d->is_looped() || !m_a3d->is_finished();
    return bool(m_image);
}

float UniversalDrawer::duration() const {
    return m_a3d ? m_a3d->duration() : 0.0f;
}

bool UniversalDrawer::is_looped() const {
    return m_a3d ? m_a3d->is_looped() : true;
}

void UniversalDrawer::update(float dt) {
    ProfileScope scope("UniversalDrawer::update()");
    if (m_started && m_a3d)
        m_a3d->update(dt);
}

void UniversalDrawer::draw(Sexy::Graphics& g) {
    ProfileScope scope("UniversalDrawer::draw()");
    if (!m_started)
        return;
    if (m_image) {
        const bool tinted = m_color != Sexy::Color::White;
        const Sexy::Color old_color = g.GetColor();
        const bool old_colorize = g.GetColorizeImages();
        if (tinted) {
            g.SetColor(m_color);
            g.SetColorizeImages(true);
        }
        const bool whole =
            std::floor(m_position.x) == m_position.x && std::floor(m_position.y) == m_position.y;
        if (whole)
            g.DrawImage(m_image.get(), int(m_position.x), int(m_position.y));
        else
            g.DrawImageF(m_image.get(), m_position.x, m_position.y);
        if (tinted) {
            g.SetColor(old_color);
            g.SetColorizeImages(old_colorize);
        }
    }
    if (m_a3d)
        m_a3d->draw(g);
}

} // namespace tarvo::game::gui
