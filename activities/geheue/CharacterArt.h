#pragma once

#include <string>

// The drawings of the characters as SVG text, made from their looks. Every body and head is drawn
// about one shared origin, the bottom of the neck, so that any head put at the origin of a body
// sits on it; each document says where in it that origin lies.
namespace geheue::art {

struct Canvas {
    double width;
    double height;
    // Where the shared origin lies in the document.
    double originX;
    double originY;
};

inline constexpr Canvas kHeadCanvas { 500, 500, 250, 456 };
inline constexpr Canvas kBodyCanvas { 420, 430, 210, 22 };

// Picture ids 1 to 38.
std::string headSvg(int pictureId);
std::string bodySvg(int pictureId);
// The one silhouette head every character wears while the heads are hidden.
std::string silhouetteSvg();

} // namespace geheue::art
