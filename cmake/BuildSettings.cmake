# Build settings: values the game is configured with, gathered in one generated header
# (BuildSettings.h). Override any of them with -D on the cmake command line.
set(BUBBLE_SERVER_URL "" CACHE STRING "Base URL of the maker's web server; empty: none (the daily check uses the local date)")
set(BUBBLE_ADMOB_BANNER_ID "ca-app-pub-0000000000000000/0000000000" CACHE STRING "AdMob banner ad unit")
set(BUBBLE_ADMOB_INTERSTITIAL_ID "ca-app-pub-0000000000000000/0000000001" CACHE STRING "AdMob interstitial ad unit")
set(BUBBLE_ADMOB_BANNER_ID_2 "ca-app-pub-1111111111111111/1111111110" CACHE STRING "AdMob banner ad unit of the second publisher account")
set(BUBBLE_ADMOB_INTERSTITIAL_ID_2 "ca-app-pub-1111111111111111/1111111111" CACHE STRING "AdMob interstitial ad unit of the second publisher account")
set(BUBBLE_MOGO_BANNER_ID "00000000000000000000000000000000" CACHE STRING "AdsMogo banner application id")
set(BUBBLE_MOGO_INTERSTITIAL_ID "00000000000000000000000000000001" CACHE STRING "AdsMogo interstitial application id")
set(BUBBLE_SAVE_FILE_KEY "Vb7kQ2mX9pLw4sRt" CACHE STRING "16-character key of the encrypted save files")
set(BUBBLE_TEXTURE_ARCHIVE_KEY "0x3a5c9e17,0xb46d2f08,0x71e3a9c5,0x0d84f6b2" CACHE STRING "Four 32-bit words that encrypt the texture archives")
set(BUBBLE_STORE_URL "market://details?id=com.vantor.bubble" CACHE STRING "Store page opened by the rating prompt")
set(BUBBLE_CONTACT_MAIL "support@vantor.example" CACHE STRING "Address of the contact mail")
set(BUBBLE_HOMEPAGE_URL "https://vantor.example/bubble" CACHE STRING "The game's home page (package and AppStream description; its screenshots/ folder holds the published screenshot)")

string(LENGTH "${BUBBLE_SAVE_FILE_KEY}" _keylen)
if(NOT _keylen EQUAL 16)
  message(FATAL_ERROR "BUBBLE_SAVE_FILE_KEY must be exactly 16 characters")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(build_settings INTERFACE)
target_include_directories(build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
