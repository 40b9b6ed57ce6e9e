#pragma once
// The processor's hidden picture form: the two invalid-copy pictures, 209 x 137 pixels at
// 96 dots per inch, grey italic serif text on white running diagonally up from the lower
// left corner ("Ejemplar no válido para su presentación", and for development mode also
// "Versión en Desarrollo" below it). Drawn with the AND raster operation, their white
// leaves the page unchanged. The pictures are bitmap files in the private temporary folder,
// drawn once per process; a picture that cannot be made is an empty path.
#include <string>

namespace korva {
inline namespace render {

class F_IMAGENES {
public:
    std::string picEjemplarNoValido() const;
    void Cerrar() {}
    std::string picEjemplarNoValidoDesarrollo() const;
};

}  // namespace render
}  // namespace korva
