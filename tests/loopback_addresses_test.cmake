# Run with cmake -P: which addresses count as loopback.
include(${CMAKE_CURRENT_LIST_DIR}/loopback_addresses.cmake)

set(on_loopback
    http://127.0.0.1:9/api
    http://127.0.0.1:9
    https://127.10.20.30/x?y=1
    http://localhost
    https://localhost:8443/api)
set(off_loopback
    https://api.norvath.com/api
    https://graph.facebook.com/v17.0
    http://127.0.0.1.example.com/api
    http://127.example.com
    http://localhost.example.com
    http://127.0.0.1@example.com
    http://10.0.0.1:9
    127.0.0.1:9
    "")

set(failures "")
foreach(address IN LISTS on_loopback)
    velarin_is_loopback_address("${address}" result)
    if(NOT result)
        list(APPEND failures "'${address}' should count as loopback")
    endif()
endforeach()
foreach(address IN LISTS off_loopback)
    velarin_is_loopback_address("${address}" result)
    if(result)
        list(APPEND failures "'${address}' should not count as loopback")
    endif()
endforeach()
if(failures)
    list(JOIN failures "\n" message)
    message(FATAL_ERROR "${message}")
endif()
