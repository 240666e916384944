# Small clips made with ffmpeg at build time, in formats the test platform's Media Foundation
# decodes (MJPEG video, PCM sound in AVI), plus a corrupt clip and a file that is not a video.
#   colours.avi     128x96 (4:3), 10 fps, 2 s, with sound: the top two thirds red on the left half,
#                   blue on the right; the bottom third black with a white bar from the left edge,
#                   (frame number + 1) twentieths of the width long (frame numbers 0 .. 19)
#   silent.avi      the same picture without a sound track
#   wide720.avi     1280x720, 30 fps, 2 s, with sound, for the benchmark
#   corrupt.avi     the RIFF "AVI " signature of colours.avi (its first 12 bytes) followed by filler: a
#                   file of the AVI type whose headers are missing, which no reader can open
#   notes.mp4       text
find_program(FFMPEG ffmpeg)
set(VIDEO_CLIP_DIR ${FK_BIN_DIR}/video_clips)
set(picture "color=c=black:s=128x96:r=10:d=2,format=yuv420p,geq=lum='if(lt(Y,H*2/3),if(lt(X,W/2),81,41),if(lt(X,(N+1)*W/20),235,16))':cb='if(lt(Y,H*2/3),if(lt(X,W/2),90,240),128)':cr='if(lt(Y,H*2/3),if(lt(X,W/2),240,110),128)'")
set(video_clips ${VIDEO_CLIP_DIR}/colours.avi ${VIDEO_CLIP_DIR}/silent.avi ${VIDEO_CLIP_DIR}/wide720.avi
  ${VIDEO_CLIP_DIR}/corrupt.avi ${VIDEO_CLIP_DIR}/notes.mp4)
set(ff ${FFMPEG} -hide_banner -loglevel error -y)
add_custom_command(OUTPUT ${video_clips}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VIDEO_CLIP_DIR}
  COMMAND ${ff} -f lavfi -i "${picture}" -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=2"
    -c:v mjpeg -q:v 2 -pix_fmt yuvj420p -c:a pcm_s16le -ac 2 -shortest ${VIDEO_CLIP_DIR}/colours.avi
  COMMAND ${ff} -f lavfi -i "${picture}" -c:v mjpeg -q:v 2 -pix_fmt yuvj420p -an ${VIDEO_CLIP_DIR}/silent.avi
  COMMAND ${ff} -f lavfi -i "testsrc=s=1280x720:r=30:d=2" -f lavfi -i "sine=frequency=220:sample_rate=22050:duration=2"
    -c:v mjpeg -q:v 5 -pix_fmt yuvj420p -c:a pcm_s16le -ac 2 -shortest ${VIDEO_CLIP_DIR}/wide720.avi
  COMMAND sh -c "head -c 12 '${VIDEO_CLIP_DIR}/colours.avi' > '${VIDEO_CLIP_DIR}/corrupt.avi' && yes corrupt | head -c 60000 >> '${VIDEO_CLIP_DIR}/corrupt.avi'"
  COMMAND sh -c "echo 'mission notes, not a video' > '${VIDEO_CLIP_DIR}/notes.mp4'"
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/clips.cmake
  VERBATIM)
add_custom_target(video_clips DEPENDS ${video_clips})
