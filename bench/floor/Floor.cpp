// The floor: the least any SDL2 game does to show its first frame. Opens a window and renderer
// as the game does, loads one font and one picture, presents one frame and exits. Its start-up
// time and peak memory, measured beside the game's in the same run, are what the game's own are
// compared with.
// With a window size (WxH) it first presents an empty frame, then prints how long the picture
// takes from its file to the screen (read and decoded by SDL_image, uploaded, drawn, presented):
// the floor of a puzzle's open, which does that and cuts the picture besides.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: yapboz_floor FONT.ttf PICTURE.png [WxH]\n");
        return 2;
    }
    int width = 1280, height = 720;
    const bool timed = argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!window) return 1;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    if (timed) {  // warm: a textured frame already drawn, as a game's page was
        SDL_Texture* dot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const Uint32 white = 0xffffffff;
        SDL_UpdateTexture(dot, nullptr, &white, 4);
        SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, dot, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_DestroyTexture(dot);
    }
    TTF_Font* font = TTF_OpenFont(argv[1], 48);
    const Uint64 t0 = SDL_GetPerformanceCounter();  // a game has its fonts open before a puzzle opens
    SDL_Surface* picture = IMG_Load(argv[2]);
    if (!font || !picture) return 1;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Yapboz", SDL_Color{255, 255, 255, 255});
    SDL_Texture* label = text ? SDL_CreateTextureFromSurface(renderer, text) : nullptr;
    SDL_SetRenderDrawColor(renderer, 120, 190, 240, 255);
    SDL_RenderClear(renderer);
    SDL_Rect where{(width - height) / 2, 0, height, height};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    if (label) {
        SDL_Rect at{40, 40, text->w, text->h};
        SDL_RenderCopy(renderer, label, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
    if (timed)
        std::printf("picture: %.2f ms\n", 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                                              static_cast<double>(SDL_GetPerformanceFrequency()));
    if (label) SDL_DestroyTexture(label);
    if (text) SDL_FreeSurface(text);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
