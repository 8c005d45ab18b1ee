# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) on the tree staged for the Debian package, just
# before it is packed: what Debian's rules ask beyond `make install`'s tree. The files are
# already stripped (CPACK_STRIP_FILES).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(racine ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${racine}/share/doc/${CPACK_PACKAGE_NAME})
set(lecture OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# gzip -9n: neither the name nor the date goes in, so every build gives the same bytes.
function(compresse fichier)
  execute_process(COMMAND gzip -9nf ${fichier} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip n'a pas pu compresser ${fichier}.")
  endif()
  file(CHMOD ${fichier}.gz PERMISSIONS ${lecture})
endfunction()

file(GLOB_RECURSE pages LIST_DIRECTORIES false ${racine}/share/man/*.[1-9])
foreach(page ${pages})
  compresse(${page})
endforeach()

file(MAKE_DIRECTORY ${doc})
file(CHMOD ${doc} PERMISSIONS ${lecture} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
file(COPY_FILE ${CPACK_HORAVOX_EMBALLAGE}/copyright ${doc}/copyright)
file(CHMOD ${doc}/copyright PERMISSIONS ${lecture})
file(COPY_FILE ${CPACK_HORAVOX_EMBALLAGE}/changelog ${doc}/changelog.Debian)
compresse(${doc}/changelog.Debian)
set(surcharges ${racine}/share/lintian/overrides)
file(MAKE_DIRECTORY ${surcharges})
file(COPY_FILE ${CPACK_HORAVOX_EMBALLAGE}/lintian-overrides ${surcharges}/${CPACK_PACKAGE_NAME})
file(CHMOD ${surcharges}/${CPACK_PACKAGE_NAME} PERMISSIONS ${lecture})

# Depends: what dpkg-shlibdeps reads in every ELF file of the package (the program and its
# modules), after the packages named by hand.
file(GLOB_RECURSE fichiers LIST_DIRECTORIES false ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
set(elfs)
foreach(f ${fichiers})
  file(READ ${f} tete LIMIT 4 HEX)
  if(tete STREQUAL "7f454c46")
    list(APPEND elfs ${f})
  endif()
endforeach()
set(travail ${CPACK_TOPLEVEL_DIRECTORY}/dependances)
file(REMOVE_RECURSE ${travail})
file(WRITE ${travail}/debian/control "")
execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O ${elfs}
  WORKING_DIRECTORY ${travail} RESULT_VARIABLE rc OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
file(REMOVE_RECURSE ${travail})
if(NOT rc EQUAL 0 OR NOT sortie MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps n'a pas donné les dépendances du paquet (${rc}) :\n${erreurs}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
