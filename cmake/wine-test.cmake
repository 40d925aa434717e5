# A test program of the Windows build, run under Wine as one ctest test. Each Wine process
# start costs seconds, so running every case on its own (as gtest_discover_tests does) took
# minutes; one run per program gives the same verdicts, and its output names the failing cases.
function(ombrix_wine_test target)
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()
