# The Debian package (make package): everything `cmake --install` puts under the prefix,
# installed under /usr. The shared libraries the program links are found by
# dpkg-shlibdeps; the toolkit's platform plugins (the window opens through them) are
# named here because nothing links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yotasphere)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Yotasphere developers")
set(CPACK_PACKAGE_CONTACT "The Yotasphere developers <yotasphere@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "planetarium, star charts and telescope control")
set(CPACK_PACKAGE_DESCRIPTION "The Yotasphere computes where the stars, deep-sky objects, the Sun,
the Moon, the planets, comets and asteroids stand for any date, time and observing
site, draws star charts on the screen and on paper, finds and identifies objects,
animates time with trails, and drives an LX200 telescope or shows the position of
digital setting circles. The yot command also draws charts and computes ephemerides
and rising and setting times from the command line.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
include(CPack)
