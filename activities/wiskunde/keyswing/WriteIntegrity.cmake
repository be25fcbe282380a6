# cmake -DMODULE=file -DOUT=file -P WriteIntegrity.cmake
# Writes the SHA-256 of a module file, in lower-case hexadecimal, as the integrity value that the
# application folder carries for it.
file(SHA256 ${MODULE} digest)
file(WRITE ${OUT} "${digest}\n")
