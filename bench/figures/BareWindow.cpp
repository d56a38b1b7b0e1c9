// figures_bare_window: the baseline of the memory figures. Opens a window with an OpenGL ES 2
// context exactly as the game's window asks for it (EGL, RGBA 8, depth 24, stencil 8), clears
// and shows it every frame for the given number of frames as fast as it can, and prints the
// resident memory once a second of frames. With --quad it also draws one blended, textured quad
// a frame through a two-line shader: what the driver costs once anything is drawn at all (its
// shader compiler paged in, one compiled variant), still without any picture of the game's:
//   renderer <GL_RENDERER>
//   first-frame <ms since launch>   (LUDO_LAUNCH_NS: the launcher's CLOCK_REALTIME in ns)
//   rss <frame> <kB>
//   frame-cpu <median us> <p99 us>   the game's thread from the clear to the swap's return
// Depends on: SDL2, GLESv2. Usage: figures_bare_window [FRAMES] [WIDTHxHEIGHT] [--quad]
#include <GLES2/gl2.h>
#include <SDL.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/common/ResidentMemory.h"

namespace {

using ludo_host::residentKb;

const char* const kVertexShader =
    "attribute vec2 a_pos;\n"
    "varying vec2 v_uv;\n"
    "void main() { v_uv = a_pos * 0.5 + 0.5; gl_Position = vec4(a_pos * 0.8, 0.0, 1.0); }\n";
const char* const kFragmentShader =
    "precision mediump float;\n"
    "uniform sampler2D u_tex;\n"
    "varying vec2 v_uv;\n"
    "void main() { gl_FragColor = texture2D(u_tex, v_uv) * vec4(1.0, 1.0, 1.0, 0.8); }\n";

GLuint compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// The quad's program, a 2 x 2 texture and a buffer with the quad; false when it does not link.
bool setUpQuad() {
  GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragmentShader));
  glBindAttribLocation(program, 0, "a_pos");
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) return false;
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "u_tex"), 0);
  const unsigned char pixels[16] = {255, 0, 0,   255, 0,   255, 0, 255,
                                    0,   0, 255, 255, 255, 255, 0, 255};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  return true;
}

long long threadCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

long long realtimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  const long frames = argc > 1 ? std::atol(argv[1]) : 600;
  int width = 540, height = 960;
  const bool quad = argc > 3 && std::strcmp(argv[3], "--quad") == 0;
  if ((argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) || (argc > 3 && !quad)) {
    std::fprintf(stderr, "usage: figures_bare_window [FRAMES] [WIDTHxHEIGHT] [--quad]\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "figures_bare_window: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "figures_bare_window: no OpenGL ES 2 context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_MakeCurrent(window, context);
  SDL_GL_SetSwapInterval(0);
  std::printf("renderer %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  if (quad && !setUpQuad()) {
    std::fprintf(stderr, "figures_bare_window: the quad's shader does not link\n");
    return 1;
  }
  std::vector<long long> frameUs;  // the game's thread, clear to swap
  frameUs.reserve(static_cast<size_t>(frames > 0 ? frames : 0));
  for (long frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    const long long cpu0 = threadCpuNs();
    glClearColor(0.1f, 0.4f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (quad) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    SDL_GL_SwapWindow(window);
    frameUs.push_back((threadCpuNs() - cpu0) / 1000);
    const char* launch = frame == 0 ? std::getenv("LUDO_LAUNCH_NS") : nullptr;
    if (launch) std::printf("first-frame %.1f\n", (realtimeNs() - std::atoll(launch)) / 1e6);
    if (frame % 60 == 0) std::printf("rss %ld %ld\n", frame, residentKb());
  }
  std::printf("rss %ld %ld\n", frames, residentKb());
  if (!frameUs.empty()) {
    std::sort(frameUs.begin(), frameUs.end());
    const size_t p99 = frameUs.size() * 99 / 100;
    std::printf("frame-cpu %lld %lld\n", frameUs[frameUs.size() / 2],
                frameUs[p99 < frameUs.size() ? p99 : frameUs.size() - 1]);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
