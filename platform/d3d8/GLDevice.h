#pragma once
// The Direct3D 8 device over an OpenGL 2.1 compatibility context that SDL makes on the
// game's window. States are kept as Direct3D's and applied before each draw: texture stages
// become GL_COMBINE texture environments (stage 1 on the second texture unit), blend factors
// glBlendFunc, cull modes glCullFace, fill modes glPolygonMode.
//
// Drawing goes into framebuffer objects stored top row first, as Direct3D's surfaces are, and
// every position is moved by half a pixel so that Direct3D's integer pixel centres land on the
// same pixels. Present copies the back buffer into the window, upside down as GL shows it.
#include "platform/d3d8/D3D8.h"

namespace tarvo::d3d8 {

// The Direct3D object whose devices draw with OpenGL; the window handle is an SDL_Window*
// made with SDL_WINDOW_OPENGL.
IDirect3D8* create_gl_direct3d();

} // namespace tarvo::d3d8
