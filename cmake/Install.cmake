# An installed copy: the program in bin/, what it came with in share/yinglou/ (where
# DataFolder::installedFiles looks when defaults.ini is not beside the program), the
# launcher and the icons where desktops look for them.
include(GNUInstallDirs)
set(YINGLOU_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/yinglou)

install(TARGETS yinglou RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${YINGLOU_RESOURCE_DIR}/打印报表 ${YINGLOU_RESOURCE_DIR}/help
  DESTINATION ${YINGLOU_SHARE_DIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/help/guide DESTINATION ${YINGLOU_SHARE_DIR}/help)

# An installed copy has no default password: its first operator is typed on the
# first start, so no installed studio opens with an account everyone knows.
file(READ ${YINGLOU_RESOURCE_DIR}/defaults.ini YINGLOU_DEFAULTS)
string(REGEX REPLACE "\npassword=[^\n]*" "\npassword=" YINGLOU_DEFAULTS "${YINGLOU_DEFAULTS}")
file(WRITE ${CMAKE_BINARY_DIR}/installed/defaults.ini "${YINGLOU_DEFAULTS}")
install(FILES ${CMAKE_BINARY_DIR}/installed/defaults.ini DESTINATION ${YINGLOU_SHARE_DIR})

install(FILES ${YINGLOU_RESOURCE_DIR}/yinglou.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${YINGLOU_RESOURCE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${YINGLOU_RESOURCE_DIR}/icons/yinglou.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# cpack packs what is built (scripts/package.sh builds first), so the package test
# never rebuilds or recopies files while other tests read them.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yinglou)
set(CPACK_PACKAGE_VENDOR "影楼管理系统")
set(CPACK_PACKAGE_CONTACT "影楼管理系统 <yinglou@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "影楼管理系统：婚纱影楼的定单、收款和客户管理")
# The summary is the description's first line; these are the lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "从预约、拍照、选片、后期到取件的每一个定单和每一笔收款，
商品与套系、员工、操作用户及其权限，报表打印和数据备份。")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; these it loads at run
# time: the SQLite driver, Qt's Chinese texts and a font with Chinese glyphs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_STRIP_FILES ON)
include(CPack)
