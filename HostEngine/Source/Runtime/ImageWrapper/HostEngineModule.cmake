# The ImageWrapper module decodes and encodes PNG with libpng and JPEG with libjpeg-turbo (Debian libpng-dev,
# libjpeg62-turbo-dev); BMP is done by hand.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
target_link_libraries(HostEngine PRIVATE PNG::PNG JPEG::JPEG)
