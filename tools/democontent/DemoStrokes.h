#pragma once
// The brush strokes that wipe a found task-list entry off the list: a back-and-forth zig-zag
// of about a second over the text cell (200 x 40) and over the picture cell (120 x 120),
// written by the game's own stroke writer into the folder the skins name as
// "data/Gui/Effects/TaskElementDisappearance".
#include "Gui/brush/BrushStrokeFile.h"
#include "tools/democontent/DemoWriter.h"

#include <string>

// Sweeps across the cell, one per row, each the other way round and waving up and down, so
// that a brush of 28 pixels covers the whole cell.
inline tarvo::game::gui::BrushStroke demo_zigzag_stroke(int width, int height, int rows,
                                                        float seconds) {
    tarvo::game::gui::BrushStroke stroke;
    stroke.cell_width = width;
    stroke.cell_height = height;
    stroke.params = tarvo::game::gui::BrushParams(28, 255, 6);
    const int points_per_row = 7;
    const int count = rows * points_per_row;
    const float row_height = float(height) / float(rows);
    for (int i = 0; i < count; ++i) {
        const int row = i / points_per_row;
        const int step = i % points_per_row;
        const float along = float(step) / float(points_per_row - 1);
        const float across = row % 2 == 0 ? along : 1 - along;
        const float x = -8 + across * float(width + 16);
        const float wave = (step % 2 == 0 ? -1.0f : 1.0f) * row_height * 0.3f;
        const float y = (float(row) + 0.5f) * row_height + wave;
        const float t = seconds * float(i) / float(count - 1);
        stroke.keys.positions.push_back({t, {x, y}});
    }
    return stroke;
}

inline bool write_demo_strokes(const std::string& root) {
    using tarvo::game::gui::brush_stroke_file_bytes;
    const std::string folder = "Data/Gui/Effects/TaskElementDisappearance/";
    return write_demo_file(root, folder + "brush_data__element_text.dat",
                           brush_stroke_file_bytes(demo_zigzag_stroke(200, 40, 2, 1.0f))) &&
           write_demo_file(root, folder + "brush_data__element_image.dat",
                           brush_stroke_file_bytes(demo_zigzag_stroke(120, 120, 6, 1.0f)));
}
