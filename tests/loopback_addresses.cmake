# Which outside addresses of the build stay on this machine.

# Sets `result` to TRUE when `address` is a URL whose host is on loopback: an address 127.x.x.x
# or localhost, with any scheme, port and path.
function(velarin_is_loopback_address address result)
    set(host "(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost)")
    if("${address}" MATCHES "^[A-Za-z][A-Za-z0-9+.-]*://${host}(:[0-9]+)?(/.*)?$")
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Sets `result` to the names of the outside addresses of the build (every VELARIN_*_URL cache
# variable) that are not on loopback; empty when all are.
function(velarin_addresses_off_loopback result)
    get_cmake_property(variables CACHE_VARIABLES)
    list(FILTER variables INCLUDE REGEX "^VELARIN_.*_URL$")
    set(off_loopback "")
    foreach(variable IN LISTS variables)
        velarin_is_loopback_address("${${variable}}" on_loopback)
        if(NOT on_loopback)
            list(APPEND off_loopback ${variable})
        endif()
    endforeach()
    set(${result} "${off_loopback}" PARENT_SCOPE)
endfunction()
