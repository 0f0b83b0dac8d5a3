/*
 * Draws SVG text straight into a Bitmap's own pixels through a cairo surface, so nothing is copied
 * afterwards. Parse and drawing failures both become a ContentError carrying librsvg's message.
 */
#include "content/compiler/SvgRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include "content/compiler/ContentError.h"

Bitmap SvgRenderer::render(const std::string& svg, int width, int height, const std::string& what) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        const std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw ContentError(what, "SVG does not parse: " + message);
    }
    Bitmap bitmap(width, height);
    // The surface only borrows the bitmap's memory, at four bytes a pixel with no padding between
    // rows, so the bitmap must outlive it.
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.data()),
                                            CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const gboolean drawn = rsvg_handle_render_document(handle, cairo, &viewport, &error);
    cairo_destroy(cairo);
    // Flushing completes pending drawing before the pixels are used directly.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    // Checked only after the cairo objects and the handle are released, so the failure path frees
    // them too.
    if (!drawn) {
        const std::string message = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        throw ContentError(what, "SVG cannot be drawn: " + message);
    }
    return bitmap;
}
