# Finds the JDK the JNI bridge is built and tested with: JAVA_HOME if set, else the JDK of the
# javac on PATH. Sets (cached) LUDO_JDK_HOME, LUDO_JNI_INCLUDE_DIRS, LUDO_JVM_LIBRARY,
# LUDO_JAVAC, LUDO_JAVA; LUDO_JDK_FOUND is true when all of them exist.
if(DEFINED LUDO_JDK_FOUND)
  return()
endif()

set(_jdk "")
if(DEFINED ENV{JAVA_HOME} AND EXISTS "$ENV{JAVA_HOME}/include/jni.h")
  set(_jdk "$ENV{JAVA_HOME}")
else()
  find_program(_ludo_javac_on_path javac)
  if(_ludo_javac_on_path)
    get_filename_component(_real "${_ludo_javac_on_path}" REALPATH)
    get_filename_component(_bin "${_real}" DIRECTORY)
    get_filename_component(_jdk "${_bin}" DIRECTORY)
  endif()
endif()

set(_found FALSE)
if(_jdk AND EXISTS "${_jdk}/include/jni.h" AND EXISTS "${_jdk}/lib/server/libjvm.so"
   AND EXISTS "${_jdk}/bin/javac" AND EXISTS "${_jdk}/bin/java")
  set(_found TRUE)
endif()

set(LUDO_JDK_HOME "${_jdk}" CACHE PATH "JDK for the JNI bridge and its tests")
set(LUDO_JNI_INCLUDE_DIRS "${_jdk}/include;${_jdk}/include/linux" CACHE STRING "jni.h folders")
set(LUDO_JVM_LIBRARY "${_jdk}/lib/server/libjvm.so" CACHE FILEPATH "libjvm of the JDK")
set(LUDO_JAVAC "${_jdk}/bin/javac" CACHE FILEPATH "javac of the JDK")
set(LUDO_JAVA "${_jdk}/bin/java" CACHE FILEPATH "java of the JDK")
set(LUDO_JDK_FOUND ${_found} CACHE BOOL "A JDK with jni.h and libjvm was found")
if(_found)
  message(STATUS "JDK for the JNI bridge: ${_jdk}")
else()
  message(STATUS "No JDK with jni.h and libjvm found: the JNI bridge is left out")
endif()
