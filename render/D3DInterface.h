#pragma once
// The Direct3D 8 display interface: the device and its texture limits, the error text, the
// states set per scene and per draw, the end of a frame with the device-loss protocol, the
// registries of textured images and render targets, and every draw path of the 3D display.
#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/D3D8.h"
#include "platform/ddraw/DDInterface.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Point.h"
#include "platform/sexy/graphics/Rect.h"
#include "platform/sexy/graphics/SexyMatrix.h"
#include "platform/sexy/graphics/TextureData.h"
#include "platform/sexy/graphics/TriangleVertex.h"
#include "render/PolygonClip.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Sexy {

class Graphics;
class Image;
class MemoryImage;
class RTImage;
class TextureSet;

// How triangle texture coordinates map into the drawn image and the mask (a sub-image maps
// into its parent).
struct TexMap {
    float u_offset = 0, v_offset = 0, u_scale = 1, v_scale = 1;
    float mask_u_offset = 0, mask_v_offset = 0, mask_u_scale = 1, mask_v_scale = 1;
};

// Whether texture stage 0 filters linearly now (process-wide; saves repeated filter states).
bool& linear_filter_cache();

class D3DInterface : public D3DDisplay {
public:
    explicit D3DInterface(DisplayApp* app = nullptr);
    ~D3DInterface() override;
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // Lets every display object make one of these; run once at start-up.
    static void install();
    // The interface of the application's display (the last one made that still exists).
    static D3DInterface* current();

    bool init_from_display(DDInterface& display) override;
    bool init_device();
    // True when hr failed: the text and the code's name become the last error text, which is
    // also written to the registry as "Dava3D\RuntimeError".
    static bool check_dx_error(HRESULT hr, const std::string& text);
    static std::string& last_error_text();
    std::string last_error() const override { return last_error_text(); }

    void reset_viewport();
    bool pre_draw(Graphics* g);
    bool present(const RECT* changed = nullptr) override;
    bool limit_frame(const RECT* area) override;
    void cleanup() override;
    void release_all_textures() override;
    void add_render_target(RTImage* image);
    void remove_render_target(RTImage* image);

    // Image textures.
    bool create_image_texture(MemoryImage* image);
    void remove_image_texture(MemoryImage* image);
    bool recover_bits(MemoryImage* image);

    // Draw paths; draw modes 0 normal, 1 additive, 2 multiply.
    void blt(Image* image, float x, float y, const Rect& src, const Color& color, int drawMode,
             Graphics* g, bool linear);
    void blt_clipped(Image* image, float x, float y, const Rect& src, const Rect& clip,
                     const Color& color, int drawMode, Graphics* g);
    void blt_mirror(Image* image, float x, float y, const Rect& src, const Color& color,
                    int drawMode, Graphics* g, bool linear);
    void stretch_blt(Image* image, const Rect& dest, const Rect& src, const Rect* clip,
                     const Color& color, int drawMode, bool fast, Graphics* g, bool mirror);
    void blt_rotated(Image* image, float x, float y, const Rect& src, const Rect* clip,
                     const Color& color, int drawMode, double angle, float centerX, float centerY,
                     Graphics* g);
    void blt_transformed(Image* image, const Rect* clip, const Color& color, int drawMode,
                         const Rect& src, const SexyMatrix3& transform, bool linear, Graphics* g,
                         float x, float y, bool centred);
    void draw_line(double x1, double y1, double x2, double y2, const Color& color, int drawMode,
                   Graphics* g);
    void fill_rect(const Rect& rect, const Color& color, int drawMode, Graphics* g);
    // Sets the rectangle to the colour, alpha included: the device's clear, which no blend or
    // texture stage touches.
    void clear_rect(const Rect& rect, const Color& color, Graphics* g);
    bool fill_poly(const Point* points, int count, const Rect* clip, const Color& color,
                   int drawMode, int x, int y, Graphics* g);
    void draw_triangles(const TriangleVertex* vertices, int count, const Color& color, int drawMode,
                        Image* image, Graphics* g, float x, float y, bool linear,
                        const TexMap& map = TexMap());
    void draw_triangles_3d(const TriangleVertex* vertices, int count, const Color& color,
                           int drawMode, Image* image, Graphics* g, float x, float y, bool linear,
                           const TexMap& map = TexMap());
    void set_blend_mode(int drawMode, Graphics* g);
    void set_linear_filter(bool linear);

    IDirect3DDevice8* device() { return m_d3d_device.get(); }
    DisplayApp* app() { return m_app; }
    std::size_t textured_image_count();
    std::size_t render_target_count() const { return m_render_targets.size(); }

    HWND m_hwnd = nullptr;
    int m_width = 640;
    int m_height = 480;
    int m_refresh_rate = 60;
    tarvo::d3d8::ComPtr<IDirect3D8> m_d3d;
    tarvo::d3d8::ComPtr<IDirect3DDevice8> m_d3d_device;
    D3DVIEWPORT8 m_viewport{0, 0, 640, 480, 0.0f, 1.0f};
    bool m_scene_begun = false;
    // The back buffer holds the frame shown last (a frame limited to a part draws over it).
    bool m_frame_kept = false;
    bool m_is_windowed = true;
    D3DPRESENT_PARAMETERS m_present_params{};

    // Shared with the display object: the display lock.
    std::recursive_mutex* m_display_lock;

private:
    // The common start of the triangle paths: the source with current textures, or null.
    MemoryImage* begin_triangles(const TriangleVertex* vertices, int count, int drawMode,
                                 Image* image, Graphics* g, bool linear);
    template <typename V>
    void draw_triangle_batches(const TriangleVertex* vertices, int count, const Color& color,
                               MemoryImage* source, float x, float y, const TexMap& map);
    // The source rectangle piece by piece, row by row, as unscaled quads at (x, y).
    void draw_pieces(const TextureSet& set, float x, float y, const Rect& src, D3DCOLOR colour);
    void draw_clipped_polygon(VertexList<ScreenVertex>& polygon, const Rect& clip);
    void draw_strip(const ScreenVertex* vertices, int primitives);
    MemoryImage* texture_source(Image* image);
    void delete_pending_sets();

    DisplayApp* m_app;
    DisplayApp m_default_app;
    std::recursive_mutex m_own_lock;
    std::set<MemoryImage*> m_textured_images;
    std::set<RTImage*> m_render_targets;
    std::thread::id m_main_thread;
    // Texture sets of images destroyed on other threads, deleted on the main thread.
    std::vector<std::unique_ptr<TextureData>> m_pending_sets;
    VertexList<ScreenVertex> m_clip_a, m_clip_b;
};

} // namespace Sexy
