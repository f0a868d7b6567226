# A recorded flight replays bit for bit on every compiler, optimisation level
# and platform, so every floating-point operation is rounded as written: no
# multiply-add fused from a product and a sum (clang fuses by default, gcc
# may wherever the target has the instruction), and none of fast-math's
# freedoms. The link step of a whole-program build compiles the code again,
# so it gets the same rule. Included by the desktop and the web build.
add_compile_options(-ffp-contract=off)
add_link_options(-ffp-contract=off)

string(TOUPPER "CMAKE_CXX_FLAGS_${CMAKE_BUILD_TYPE}" kestraval_config_flags)
foreach(flags IN ITEMS CMAKE_CXX_FLAGS ${kestraval_config_flags})
  if("${${flags}}" MATCHES "-Ofast|-ffast-math|-funsafe-math-optimizations|-fassociative-math|-freciprocal-math")
    message(FATAL_ERROR "${flags} is \"${${flags}}\": with fast-math a flight replays differently from one build to another")
  endif()
endforeach()
