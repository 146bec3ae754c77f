# Run by ctest (a test include file, see TestSuites.cmake): lists the suites of one test binary and adds an entry
# for each. Expects `binary`, `target`, `timeout` and `environment` to be set by the including file.
if(NOT EXISTS "${binary}")
	add_test("${target}_NOT_BUILT" "${binary}")
	return()
endif()
execute_process(COMMAND "${binary}" --gtest_list_tests
	OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
	# Listing failed (the binary does not start): one entry that runs it, so that ctest reports the failure.
	add_test("${target}_LISTING_FAILED" "${binary}" --gtest_list_tests)
	return()
endif()
# Suites are the lines that start at the first column and end in a dot (a typed or parameterised suite may carry a
# comment after it); the indented lines under them are tests.
string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_/]*\\." suites "${listing}")
foreach(suite IN LISTS suites)
	string(STRIP "${suite}" suite)
	string(REGEX REPLACE "\\.$" "" suite "${suite}")
	add_test("${suite}" "${binary}" "--gtest_filter=${suite}.*")
	if(timeout)
		set_tests_properties("${suite}" PROPERTIES TIMEOUT "${timeout}")
	endif()
	if(environment)
		set_tests_properties("${suite}" PROPERTIES ENVIRONMENT "${environment}")
	endif()
endforeach()
