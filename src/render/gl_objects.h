/*
 * Ties each OpenGL id to one owner that deletes it at the end of its life. The delete function is
 * a template argument, so handles of different kinds are different types and cannot be mixed up.
 * Handles move but do not copy, and they must be destroyed while the OpenGL context still exists.
 */
#pragma once
// Owning handles of OpenGL objects, and shader programs that throw RenderError with the
// compiler's log when they do not build.
#include <string>
#include <utility>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace sp::render {

template <void (*Delete)(GLuint)>
class GlHandle {
  public:
    GlHandle() = default;
    explicit GlHandle(GLuint id) : id_(id) {}
    ~GlHandle() { reset(); }
    // The source is left with 0, so its destructor deletes nothing.
    GlHandle(GlHandle&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test, moving a handle onto itself would delete its own object.
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        // 0 stands for no object, which also makes a second reset harmless.
        if (id_) Delete(id_);
        id_ = 0;
    }

  private:
    GLuint id_ = 0;
};

void delete_buffer(GLuint id);
void delete_vertex_array(GLuint id);
void delete_texture(GLuint id);
void delete_framebuffer(GLuint id);
void delete_program(GLuint id);

using GlBuffer = GlHandle<delete_buffer>;
using GlVertexArray = GlHandle<delete_vertex_array>;
using GlTexture = GlHandle<delete_texture>;
using GlFramebuffer = GlHandle<delete_framebuffer>;

GlBuffer make_buffer();
GlVertexArray make_vertex_array();
GlTexture make_texture();
GlFramebuffer make_framebuffer();

class Program {
  public:
    Program() = default;
    // `name` goes into the error message.
    Program(const std::string& name, const char* vertex_source, const char* fragment_source);

    void use() const { glUseProgram(program_.id()); }
    // Asks the driver by name on each call; an unknown or unused uniform gives -1, which glUniform
    // calls ignore.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_.id(), name); }
    GLuint id() const { return program_.id(); }

  private:
    GlHandle<delete_program> program_;
};

}  // namespace sp::render
