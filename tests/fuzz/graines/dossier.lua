-- Dossier des images sur la console : "/images"
-- image choisie : "/home/a/titre.png"
logo = Image.load("/images/titre.png", VRAM)
screen.blit(SCREEN_UP, 64, 32, logo)
Image.destroy(logo)
logo = nil
screen.drawLine(SCREEN_UP, 0, 0, 5, 5, Color.new(1, 2, 3))
